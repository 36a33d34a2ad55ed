// The pack window's rules on their own: when "Pack Map..." is offered, what the plan is asked for
// as the form changes, and the questions, folder and answers of "Pack", over pack jobs the test
// answers itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "form/formmapping.h"
#include "form/gamefolder.h"
#include "form/packrules.h"
#include "formtest.h"
#include "gamedata/packjobs.h"
#include "mapfile/mapwriter.h"

namespace plinthor {
namespace {

using testing::RecordedMessages;

// Says of every map what the test sets, as the game data folder's look-up would.
class SetNotes : public GameFileChecker {
  public:
    // Returns a default note while either the game folder or the name is empty. Otherwise only the
    // map look-up gets the note the test set in `map`, and every other file gets a default note.
    // That lets a test switch Pack Map on and off just by changing `map` and retyping the boxes.
    GameFileNote note(GameFile file, const std::string& gameFolder,
                      const std::string& name) override {
        if (gameFolder.empty() || name.empty()) {
            return {};
        }
        return file == GameFile::Map ? map : GameFileNote{};
    }
    // Found, with no archive named, is the starting note, so a form filled by `fillWrittenMap` is
    // offered Pack Map unless a test sets another note before typing.
    GameFileNote map{GameFileState::Found, {}, {}, {}};
};

// Keeps each job for the test to answer.
class HeldJobs : public PackJobs {
  public:
    // One held `write` call, with both callbacks kept, so a test can report progress and then any
    // outcome, at a time of its choosing.
    struct Write {
        PackPlan plan;
        PackRequest request;
        std::string outputPath;
        std::function<void(std::int64_t, std::int64_t)> progress;
        std::function<void(const PackResult&)> written;
    };

    // The request and its callback go into two vectors side by side: `answers[i]` answers
    // `plans[i]`. Nothing is answered here, so the form stays in its planning stage until the test
    // calls one of the held callbacks, in any order.
    void plan(PackRequest request, std::function<void(const PackPlan&)> planned) override {
        plans.push_back(std::move(request));
        answers.push_back(std::move(planned));
    }
    void write(PackPlan plan, PackRequest request, std::string outputPath,
               std::function<void(std::int64_t, std::int64_t)> progress,
               std::function<void(const PackResult&)> written) override {
        writes.push_back({std::move(plan), std::move(request), std::move(outputPath),
                          std::move(progress), std::move(written)});
    }
    // Only counts the calls. The held callbacks stay callable afterwards, which is how the tests
    // show that an answer arriving after a cancel or close goes unheard.
    void cancelJob() override { ++cancels; }

    // Every request and callback is kept, never dropped, so `front()` is always the first plan
    // asked for since SetUp and `back()` the latest.
    std::vector<PackRequest> plans;
    std::vector<std::function<void(const PackPlan&)>> answers;
    std::vector<Write> writes;
    int cancels = 0;
};

// Builds one plan row. A Missing row always gets size -1, whatever `size` was passed. For example,
// `entry("a", Missing)` has size -1 and `entry("a", Pack)` has the default 10. Every row gives the
// same `why`.
PackEntry entry(const std::string& path, NeedStatus status, const std::string& foundIn = {},
                std::int64_t size = 10) {
    PackEntry made;
    made.path = path;
    made.status = status;
    made.foundIn = foundIn;
    made.why = {"the map itself"};
    made.size = status == NeedStatus::Missing ? -1 : size;
    return made;
}

// A plan whose every file is found: the map, its information file, a stock texture, a picture
// of another map's archive.
PackPlan wholePlan() {
    PackPlan plan;
    // The bytes to pack are the two Pack rows and the Elsewhere row, 2000 + 300 + 48 = 2348. The
    // Stock row's 10 bytes are counted apart.
    plan.entries = {entry("maps/dm_whole.bsp", NeedStatus::Pack, {}, 2000),
                    entry("maps/dm_whole.mni", NeedStatus::Pack, {}, 300),
                    entry("textures/base/floor.tga", NeedStatus::Stock, "pak0.pk3"),
                    entry("textures/other/metal.jpg", NeedStatus::Elsewhere, "dm_other.pk3", 48)};
    // The one warning the pack window shows for this plan, in its warnings box.
    plan.warnings = {"textures/other/metal.jpg is taken from dm_other.pk3"};
    return plan;
}

PackPlan planMissingOne() {
    PackPlan plan = wholePlan();
    // Put at the front, giving five rows. Its size is -1, so the 2348 bytes to pack are unchanged.
    plan.entries.insert(plan.entries.begin(), entry("textures/test/gone.tga", NeedStatus::Missing));
    return plan;
}

class PackRules : public ::testing::Test {
  protected:
    // Only `out` and `packed` are made under the temporary folder. `gone`, used by the folder
    // tests, never exists. Every service the form uses points at a fixture member, so the test
    // sees each message, look-up, job, folder pick and shown folder.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(QDir().mkpath(temp_.filePath(QStringLiteral("out"))));
        ASSERT_TRUE(QDir().mkpath(temp_.filePath(QStringLiteral("packed"))));
        FormServices services;
        services.messages = &messages;
        services.platform = testing::unixPlatform();
        services.gameFiles = &notes;
        services.packJobs = &jobs;
        services.folderPicker = &picker;
        // Records each folder the form asks to show, for the double-click test.
        services.showFolder = [this](const std::string& folder) { shown.push_back(folder); };
        // Made after the services are filled in, because the form is given them by move.
        form = std::make_unique<FormState>(std::move(services), formReactions());
    }
    // Drops the form before any other fixture member, while the doubles it points at and the
    // temporary folder still exist.
    void TearDown() override { form.reset(); }

    // Joins a relative name onto the temporary folder, reading the name as Latin-1.
    std::string path(const char* relative) const {
        return temp_.filePath(QString::fromLatin1(relative)).toStdString();
    }

    // The example map's entries, written, under a game data folder where its map is found.
    void fillWrittenMap(const std::string& name = "dm_whole") {
        // The trailing slash makes `path("out")` a folder, so the file is written as
        // `out/<name>.mni`. Clicking Make MNI File writes it, which is why later tests can read
        // that file and why typing afterwards leaves entries unwritten.
        testing::fillRequiredEntries(*form, path("out") + "/");
        form->type(Ctl::mapNameBox, name);
        form->type(Ctl::gameFolderBox, "/games/ef2/base");
        ASSERT_EQ(form->click(Ctl::makeFileButton), UserAction::Done);
        // Drops what writing the file reported, so each test counts only its own messages.
        messages.messages.clear();
    }

    // Opens the pack window and answers its plan.
    void openPlanned(const PackPlan& plan) {
        // Clicking asks for a plan. The latest held callback is the one for this request.
        ASSERT_EQ(form->click(Ctl::packMapButton), UserAction::Done);
        ASSERT_FALSE(jobs.answers.empty());
        jobs.answers.back()(plan);
    }

    RecordedMessages messages;
    SetNotes notes;
    HeldJobs jobs;
    testing::AnsweringPicker picker;
    std::vector<std::string> shown;
    std::unique_ptr<FormState> form;

  private:
    QTemporaryDir temp_;
};

// Each case first empties both boxes, so the button starts off, then sets the note before typing
// so the look-up that typing triggers sees it.
TEST_F(PackRules, PackMapIsOfferedOnlyWhileTheGameDataFolderShowsTheMap) {
    struct Case {
        const char* name;
        const char* gameFolder;
        const char* mapName;
        GameFileState state;
        std::string archive;
        bool offered;
    };
    const Case cases[] = {
        {"found loose", "/games/base", "dm_x", GameFileState::Found, "", true},
        {"found in an archive", "/games/base", "dm_x", GameFileState::Found, "dm_x.pk3", true},
        {"no game data folder", "", "dm_x", GameFileState::Found, "", false},
        {"no map name", "/games/base", "", GameFileState::Found, "", false},
        {"not found", "/games/base", "dm_x", GameFileState::Missing, "", false},
        {"still looking", "/games/base", "dm_x", GameFileState::Looking, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.map = {c.state, c.archive, {}, {}};
        form->type(Ctl::gameFolderBox, "");
        form->type(Ctl::mapNameBox, "");
        EXPECT_FALSE(form->enabled(Ctl::packMapButton));
        form->type(Ctl::gameFolderBox, c.gameFolder);
        form->type(Ctl::mapNameBox, c.mapName);
        EXPECT_EQ(form->enabled(Ctl::packMapButton), c.offered);
        // A button that is not offered refuses the click with Disabled, rather than opening the
        // window.
        EXPECT_EQ(form->click(Ctl::packMapButton),
                  c.offered ? UserAction::Done : UserAction::Disabled);
        // Closes the window so the next case starts with it shut. When it never opened, this
        // click's result does not matter.
        form->click(Ctl::packCloseButton);
    }
}

TEST_F(PackRules, AnAnswerLookedUpLaterOffersPackMapOnlyForTheNamesItWasLookedUpFor) {
    // The look-up made while typing says Looking, so the answer only arrives later, through
    // `applyGameFileNote`.
    notes.map = {GameFileState::Looking, {}, {}, {}};
    form->type(Ctl::gameFolderBox, "/games/base");
    form->type(Ctl::mapNameBox, "dm_x");
    ASSERT_FALSE(form->enabled(Ctl::packMapButton));
    const GameFileNote found{GameFileState::Found, "dm_x.pk3", {}, {}};
    // The answer is for dm_y while dm_x is typed, so it is ignored.
    applyGameFileNote(*form, {GameFile::Map, "/games/base", "dm_y", found});
    EXPECT_FALSE(form->enabled(Ctl::packMapButton));
    // The same file kind, folder and name as typed: this answer is taken.
    applyGameFileNote(*form, {GameFile::Map, "/games/base", "dm_x", found});
    EXPECT_TRUE(form->enabled(Ctl::packMapButton));
    // Cleared, the folder holds no map.
    form->type(Ctl::gameFolderBox, "");
    EXPECT_FALSE(form->enabled(Ctl::packMapButton));
}

TEST_F(PackRules, OpeningPlansTheMapWithItsInformationFileAsTheFormWouldWriteIt) {
    fillWrittenMap();
    // Typed after the file was written. The request still carries it, because the plan uses the
    // form's current entries, not the file on disk.
    form->type(Ctl::longNameBox, "Changed Since Written");
    ASSERT_EQ(form->click(Ctl::packMapButton), UserAction::Done);
    EXPECT_TRUE(form->windowOpen(Ctl::packWindow));
    ASSERT_EQ(jobs.plans.size(), 1u);
    const PackRequest& asked = jobs.plans.front();
    EXPECT_EQ(asked.needs.gameFolder, "/games/ef2/base");
    EXPECT_EQ(asked.needs.mapName, "dm_whole");
    // `mapInformation` is read through `->`, so it holds the encoded bytes only when present.
    EXPECT_EQ(asked.mapInformation, encodeMapFile(mapInfoOf(*form)).bytes);
    EXPECT_NE(asked.mapInformation->find("Changed Since Written"), std::string::npos);
    // Working: a bar without a measure, Cancel offered, Pack not yet.
    EXPECT_TRUE(form->visible(Ctl::packProgress));
    EXPECT_EQ(form->value(Ctl::packProgress), -1);
    EXPECT_TRUE(form->enabled(Ctl::packCancelButton));
    EXPECT_FALSE(form->enabled(Ctl::packWriteButton));
    // The summary names the map by its path under the game folder, `maps/<name>.bsp`.
    EXPECT_EQ(form->text(Ctl::packSummary), "Finding the files maps/dm_whole.bsp needs\u2026");

    jobs.answers.back()(wholePlan());
    EXPECT_EQ(form->packState().stage, PackStage::Planned);
    EXPECT_EQ(form->packState().plan.entries.size(), 4u);
    EXPECT_FALSE(form->visible(Ctl::packProgress));
    EXPECT_FALSE(form->enabled(Ctl::packCancelButton));
    EXPECT_TRUE(form->enabled(Ctl::packWriteButton));
    // 3 counts the Pack and Elsewhere rows. 2348 bytes / 1024 = 2.29, said as 2.3 KiB. The Stock
    // row is counted apart and its bytes are left out.
    EXPECT_EQ(form->text(Ctl::packSummary), "Files to pack: 3 (2.3 KiB). Stock: 1. Missing: 0.");
    EXPECT_EQ(form->text(Ctl::packWarnings), "textures/other/metal.jpg is taken from dm_other.pk3");
    EXPECT_TRUE(form->visible(Ctl::packWarnings));
}

TEST_F(PackRules, AMissingFileOrAMapNotReadLeavesNothingToPack) {
    fillWrittenMap();
    openPlanned(planMissingOne());
    EXPECT_FALSE(form->enabled(Ctl::packWriteButton));
    // A Missing row has size -1 and adds nothing, so the count and size match the whole plan. Any
    // Missing row keeps Pack off and adds the second line.
    EXPECT_EQ(form->text(Ctl::packSummary),
              "Files to pack: 3 (2.3 KiB). Stock: 1. Missing: 1.\r\n"
              "Every missing file must be found before the map is packed.");
    EXPECT_EQ(form->click(Ctl::packWriteButton), UserAction::Disabled);

    PackPlan unread;
    // A plan with no rows and only an error, as when the map can not be read.
    unread.needs.error = "maps/dm_whole.bsp is not a compiled map";
    // The mapshot name is part of what the plan is found by, so typing it asks for a second plan.
    // The test answers that one.
    form->type(Ctl::mapshotFileBox, "other.tga");
    ASSERT_EQ(jobs.answers.size(), 2u);
    jobs.answers.back()(unread);
    EXPECT_FALSE(form->enabled(Ctl::packWriteButton));
    EXPECT_EQ(form->text(Ctl::packSummary),
              "The map can not be packed: maps/dm_whole.bsp is not a compiled map");
}

TEST_F(PackRules, ThePlanFollowsTheNamesItIsFoundByAndAnOlderAnswerIsVoid) {
    fillWrittenMap();
    ASSERT_EQ(form->click(Ctl::packMapButton), UserAction::Done);
    // The map name changes first, so every request from then on is for dm_other, whichever box
    // changed.
    const std::pair<Ctl, std::string> changes[] = {
        {Ctl::mapNameBox, "dm_other"},
        {Ctl::mapshotFileBox, "dm_other.tga"},
        {Ctl::gameFolderBox, "/games/ef2/other"},
    };
    for (const auto& [box, text] : changes) {
        SCOPED_TRACE(std::string(controlName(box)));
        const std::size_t before = jobs.plans.size();
        form->type(box, text);
        ASSERT_EQ(jobs.plans.size(), before + 1);
        EXPECT_EQ(jobs.plans.back().needs.mapName, "dm_other");
    }
    // The typed mapshot name reaches the information file under `mapshots/`.
    EXPECT_NE(jobs.plans.back().mapInformation->find("mapshots/dm_other.tga"), std::string::npos);
    EXPECT_EQ(jobs.plans.back().needs.gameFolder, "/games/ef2/other");
    // The first plan's answer comes last: it is of names no longer typed.
    jobs.answers.front()(wholePlan());
    EXPECT_EQ(form->packState().stage, PackStage::Planning);
    EXPECT_TRUE(form->packState().plan.entries.empty());
    // The latest request's answer is taken: five rows from `planMissingOne`.
    jobs.answers.back()(planMissingOne());
    EXPECT_EQ(form->packState().plan.entries.size(), 5u);
    // Closed, nothing is planned and no answer is heard.
    const std::size_t asked = jobs.plans.size();
    form->click(Ctl::packCloseButton);
    form->type(Ctl::mapNameBox, "dm_third");
    // With the window closed, a name change asks for no plan.
    EXPECT_EQ(jobs.plans.size(), asked);
    jobs.answers.back()(wholePlan());
    EXPECT_FALSE(form->windowOpen(Ctl::packWindow));
    // The request held since before closing is answered, and the form keeps no rows.
    EXPECT_TRUE(form->packState().plan.entries.empty());
}

TEST_F(PackRules, TheStatusListChoosesTheRowsMissingOnesFirst) {
    fillWrittenMap();
    openPlanned(planMissingOne());
    // The list's index picks the rows: 0 shows every row in plan order, then 1 shows Pack, 2
    // Stock, 3 Elsewhere and 4 Missing.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0,
         {"textures/test/gone.tga", "maps/dm_whole.bsp", "maps/dm_whole.mni",
          "textures/base/floor.tga", "textures/other/metal.jpg"}},
        {1, {"maps/dm_whole.bsp", "maps/dm_whole.mni"}},
        {2, {"textures/base/floor.tga"}},
        {3, {"textures/other/metal.jpg"}},
        {4, {"textures/test/gone.tga"}},
    };
    for (const auto& [choice, expected] : cases) {
        // Traces each case by the list's own entry text at that index.
        SCOPED_TRACE(form->control(Ctl::packShowList).entries[static_cast<std::size_t>(choice)]);
        ASSERT_EQ(form->choose(Ctl::packShowList, choice), UserAction::Done);
        std::vector<std::string> paths;
        // The rows come back as pointers into the form's plan, so only their paths are compared.
        for (const PackEntry* row : shownPackEntries(*form)) {
            paths.push_back(row->path);
        }
        EXPECT_EQ(paths, expected);
    }
}

TEST_F(PackRules, PackWritesIntoTheFolderGivenAfterAskingToWriteTheUnwrittenEntries) {
    fillWrittenMap();
    openPlanned(wholePlan());
    // Typed after Make MNI File, so the form holds entries the file on disk does not, which is
    // what brings up the question.
    form->type(Ctl::longNameBox, "Typed After Writing");
    form->type(Ctl::packFolderBox, path("packed"));
    // The recorded messages give their answers in this order, one per question.
    messages.answers = {false};  // not written first
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions.front().title, "Pack Map");
    EXPECT_EQ(messages.questions.front().text,
              "The form holds entries not written yet. Write the map information file first?\r\n"
              "The archive holds maps/dm_whole.mni as the form has it now either way.");
    ASSERT_EQ(jobs.writes.size(), 1u);
    const HeldJobs::Write& write = jobs.writes.front();
    // The archive is `<folder>/<map name>.pk3`.
    EXPECT_EQ(write.outputPath, path("packed") + "/dm_whole.pk3");
    // The archive gets the form's entries as they are now, typed text included, whether or not the
    // file is written first.
    EXPECT_EQ(write.request.mapInformation, encodeMapFile(mapInfoOf(*form)).bytes);
    EXPECT_EQ(write.plan.entries.size(), 4u);
    // With No, the file on disk keeps what was written before the late typing.
    EXPECT_EQ(testing::readFile(path("out") + "/dm_whole.mni").find("Typed After Writing"),
              std::string::npos);

    // Writing: the bar measures, the folder and Pack wait, Cancel is offered.
    EXPECT_EQ(form->packState().stage, PackStage::Writing);
    // While writing, the bar starts from 0 instead of the -1 it shows while planning.
    EXPECT_EQ(form->value(Ctl::packProgress), 0);
    EXPECT_FALSE(form->enabled(Ctl::packWriteButton));
    EXPECT_FALSE(form->enabled(Ctl::packFolderBox));
    EXPECT_TRUE(form->enabled(Ctl::packCancelButton));
    // The bar takes the first number, the bytes done so far.
    write.progress(250, 1000);
    EXPECT_EQ(form->value(Ctl::packProgress), 250);
    PackResult written;
    written.outcome = PackResult::Outcome::Written;
    // 2048 / 1024 = 2.0, said as 2.0 KiB in both the summary and the message.
    written.archiveBytes = 2048;
    write.written(written);
    EXPECT_EQ(form->packState().stage, PackStage::Planned);
    EXPECT_FALSE(form->visible(Ctl::packProgress));
    EXPECT_TRUE(form->enabled(Ctl::packWriteButton));
    EXPECT_EQ(form->text(Ctl::packSummary),
              "Packed into " + path("packed") + "/dm_whole.pk3 (2.0 KiB).");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().title, "Map Packed");
    // 3 files are the rows to pack. The Stock row is not put in the archive's count.
    EXPECT_EQ(messages.messages.front().text,
              path("packed") + "/dm_whole.pk3 has been written: 3 files, 2.0 KiB.");
}

TEST_F(PackRules, AnsweringYesWritesTheMapInformationFileFirst) {
    fillWrittenMap();
    openPlanned(wholePlan());
    form->type(Ctl::longNameBox, "Written Before Packing");
    form->type(Ctl::packFolderBox, path("packed"));
    // The first Yes writes the file first. Since `fillWrittenMap` already wrote it, writing it
    // asks a second question, about replacing it, and the second Yes answers that.
    messages.answers = {true, true};  // written first; its own question of replacing, yes
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    EXPECT_NE(testing::readFile(path("out") + "/dm_whole.mni").find("Written Before Packing"),
              std::string::npos);
    EXPECT_EQ(jobs.writes.size(), 1u);
}

TEST_F(PackRules, AnEntryErrorStopsPackingAsItStopsTheFile) {
    fillWrittenMap();
    openPlanned(wholePlan());
    // An empty Long Name is an entry error. Pack stops on it before asking anything, and shows the
    // same message Make MNI File does.
    form->type(Ctl::longNameBox, "");
    form->type(Ctl::packFolderBox, path("packed"));
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    EXPECT_TRUE(jobs.writes.empty());
    EXPECT_TRUE(messages.questions.empty());
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text,
              "There was an error creating the file. File Creation Aborted!");
}

TEST_F(PackRules, AnArchiveThereAlreadyIsReplacedOnlyAfterAsking) {
    fillWrittenMap();
    openPlanned(wholePlan());
    // A trailing slash here still gives `packed/dm_whole.pk3`, with one slash, as the last check
    // shows. The question keeps the folder as typed.
    form->type(Ctl::packFolderBox, path("packed") + "/");
    // An empty file where the archive goes is enough to bring up the Replace question.
    QFile existing(QString::fromStdString(path("packed") + "/dm_whole.pk3"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // No leaves the form Planned and starts no writing, so Pack can be clicked again.
    messages.answers = {false};
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions.front().text,
              "dm_whole.pk3 already exists in " + path("packed") + "/. Replace it?");
    EXPECT_TRUE(jobs.writes.empty());
    EXPECT_EQ(form->packState().stage, PackStage::Planned);

    messages.answers = {true};
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(jobs.writes.size(), 1u);
    EXPECT_EQ(jobs.writes.front().outputPath, path("packed") + "/dm_whole.pk3");
}

TEST_F(PackRules, WithoutAFolderPackAsksForOneAndAFolderNotThereIsSaidSo) {
    fillWrittenMap();
    openPlanned(wholePlan());
    // An empty answer stands for a cancelled picker: nothing is written and nothing is said.
    picker.answer = "";  // cancelled
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(picker.asked.size(), 1u);
    EXPECT_EQ(picker.asked.front().first, "Pack into");
    EXPECT_TRUE(jobs.writes.empty());

    // `gone` was never made. The picked folder still fills the box, and the check that it exists
    // stops the writing.
    picker.answer = path("gone");
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::packFolderBox), path("gone"));
    EXPECT_TRUE(jobs.writes.empty());
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text,
              "The folder " + path("gone") + " to pack into does not exist.");

    picker.answer = path("packed");
    // Browse starts the picker at the folder now in the box, the missing one, and its answer
    // replaces that folder.
    ASSERT_EQ(form->click(Ctl::packFolderBrowseButton), UserAction::Done);
    EXPECT_EQ(picker.asked.back().second, path("gone"));
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(jobs.writes.size(), 1u);
    EXPECT_EQ(jobs.writes.front().outputPath, path("packed") + "/dm_whole.pk3");
}

TEST_F(PackRules, CancelStopsThePlanOrTheWritingAndClosingStopsBoth) {
    fillWrittenMap();
    ASSERT_EQ(form->click(Ctl::packMapButton), UserAction::Done);
    // Cancelling while planning counts one job cancel, leaves the stage Idle and hides the bar.
    ASSERT_EQ(form->click(Ctl::packCancelButton), UserAction::Done);
    EXPECT_EQ(jobs.cancels, 1);
    EXPECT_EQ(form->packState().stage, PackStage::Idle);
    EXPECT_EQ(form->text(Ctl::packSummary), "Finding the files was cancelled.");
    EXPECT_FALSE(form->visible(Ctl::packProgress));
    EXPECT_FALSE(form->enabled(Ctl::packCancelButton));
    // The cancelled plan's callback is still called. The form ignores it and stays Idle.
    jobs.answers.back()(wholePlan());  // came all the same: not heard
    EXPECT_EQ(form->packState().stage, PackStage::Idle);

    // Planned again when a name changes; then written, and cancelled.
    form->type(Ctl::mapNameBox, "dm_whole2");
    jobs.answers.back()(wholePlan());
    form->type(Ctl::packFolderBox, path("packed"));
    messages.answers = {false};
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(jobs.writes.size(), 1u);
    // Cancelling while writing waits for the job's own answer: the summary says Cancelling, and
    // Cancel is off so it can not be counted twice.
    ASSERT_EQ(form->click(Ctl::packCancelButton), UserAction::Done);
    EXPECT_EQ(jobs.cancels, 2);
    EXPECT_EQ(form->text(Ctl::packSummary), "Cancelling\u2026");
    EXPECT_FALSE(form->enabled(Ctl::packCancelButton));
    PackResult cancelled;
    cancelled.outcome = PackResult::Outcome::Cancelled;
    jobs.writes.front().written(cancelled);
    EXPECT_EQ(form->text(Ctl::packSummary), "Packing cancelled: no file was written.");
    // A cancelled writing reports only in the summary, with no message box.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(form->enabled(Ctl::packWriteButton));

    // Closed while writing: the writing stops, and its answer goes unheard.
    messages.answers = {false};
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    ASSERT_EQ(jobs.writes.size(), 2u);
    // Closing while writing cancels the job, the third cancel.
    ASSERT_EQ(form->closeWindow(Ctl::packWindow), UserAction::Done);
    EXPECT_EQ(jobs.cancels, 3);
    EXPECT_FALSE(form->windowOpen(Ctl::packWindow));
    PackResult written;
    written.outcome = PackResult::Outcome::Written;
    // The result of the writing stopped by closing comes late and brings no message.
    jobs.writes.back().written(written);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PackRules, ANameChangedWhileWritingIsPlannedOnceTheWritingEnds) {
    fillWrittenMap();
    openPlanned(wholePlan());
    form->type(Ctl::packFolderBox, path("packed"));
    messages.answers = {false};
    ASSERT_EQ(form->click(Ctl::packWriteButton), UserAction::Done);
    const std::size_t planned = jobs.plans.size();
    // A change made while writing asks for no plan yet.
    form->type(Ctl::mapshotFileBox, "later.tga");
    EXPECT_EQ(jobs.plans.size(), planned);
    PackResult failed;
    failed.outcome = PackResult::Outcome::Failed;
    failed.error = "textures/base/floor.tga changed while it was read";
    // Any outcome ends the writing. A Failed one brings a Critical message and then the plan the
    // change was waiting for.
    jobs.writes.front().written(failed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().icon, MessageIcon::Critical);
    EXPECT_EQ(messages.messages.front().text,
              "The archive " + path("packed") +
                  "/dm_whole.pk3 could not be written: textures/base/floor.tga changed while it "
                  "was read\r\nNothing was packed.");
    ASSERT_EQ(jobs.plans.size(), planned + 1);
    // That delayed request carries the name typed during the writing.
    EXPECT_NE(jobs.plans.back().mapInformation->find("mapshots/later.tga"), std::string::npos);
}

TEST_F(PackRules, ADoubleClickedRowShowsTheFolderThatHoldsItsFile) {
    fillWrittenMap();
    openPlanned(planMissingOne());
    // A loose Pack file shows its own folder under the game folder: `/games/ef2/base` plus `maps`.
    // Files from an archive, Stock or Elsewhere, show the game folder itself. Missing rows and
    // paths that are not in the plan show nothing.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"maps/dm_whole.bsp", "/games/ef2/base/maps"},
        {"textures/base/floor.tga", "/games/ef2/base"},
        {"textures/other/metal.jpg", "/games/ef2/base"},
        {"textures/test/gone.tga", std::nullopt},
        {"not/in/the/plan.tga", std::nullopt},
    };
    for (const auto& [file, folder] : cases) {
        SCOPED_TRACE(file);
        shown.clear();
        EXPECT_EQ(packEntryFolder(*form, file), folder);
        // Showing succeeds exactly when there is a folder, and asks the platform to show it once.
        EXPECT_EQ(showPackEntryFolder(*form, file), folder.has_value());
        EXPECT_EQ(shown, folder ? std::vector<std::string>{*folder} : std::vector<std::string>{});
    }
}

TEST(PackTexts, SizesAreSaidInBytesKibibytesAndMebibytes) {
    // Below 1024 bytes the size is said in bytes. From 1024 it is said in KiB with one decimal,
    // and 1048575 / 1024 = 1023.999 rounds to 1024.0 KiB. From 1048576 it is said in MiB, and 1
    // GiB stays as 1024.0 MiB since there is no larger unit.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},         {1023, "1023 bytes"},       {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},      {1048575, "1024.0 KiB"},    {1048576, "1.0 MiB"},
        {52428800, "50.0 MiB"}, {1073741824, "1024.0 MiB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(byteSizeText(bytes), text) << bytes;
    }
}

TEST(PackTexts, TheTableSaysEachStatusAndWhereTheFileIs) {
    EXPECT_STREQ(packStatusText(NeedStatus::Pack), "Pack");
    EXPECT_STREQ(packStatusText(NeedStatus::Stock), "Stock");
    EXPECT_STREQ(packStatusText(NeedStatus::Elsewhere), "Elsewhere");
    EXPECT_STREQ(packStatusText(NeedStatus::Missing), "Missing");
    // A Pack row with no archive is a loose file. A Missing row has no place at all, so its text
    // is empty.
    EXPECT_EQ(packFoundInText(entry("a.tga", NeedStatus::Pack)), "loose file");
    EXPECT_EQ(packFoundInText(entry("a.tga", NeedStatus::Stock, "pak0.pk3")), "pak0.pk3");
    EXPECT_EQ(packFoundInText(entry("a.tga", NeedStatus::Missing)), "");
}

}  // namespace
}  // namespace plinthor
