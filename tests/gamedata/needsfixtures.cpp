/*
 * Builds a whole game data folder on disk for the map-needs tests, out of archives and loose files
 * written through writeArchive and writeBytes. Maps come from compiledMap and entityText;
 * dm_stock, dm_other, the earlier dm_test, dm_whole and dm_bad all reuse the same small stockMap
 * bytes. Pictures, models, sounds and music share one placeholder content, since only their names
 * and places matter. Shader scripts, TIKI files and entity text are real text, because their
 * references are what the tests follow. The contents of dm_q3 are prepared midway but written
 * last.
 */
#include "needsfixtures.h"

#include <gtest/gtest.h>

#include "mapfixtures.h"
#include "picturefixtures.h"

namespace plinthor::testing {

namespace {

// Copies the text only up to its terminating NUL, so contents given here must hold no NUL of their
// own.
QByteArray text(const char* content) {
    return QByteArray(content);
}

// Joins root and a relative path with one slash, e.g. /tmp/g and maps/dm_test.bsp give
// /tmp/g/maps/dm_test.bsp; paths are given with forward slashes and no leading slash.
std::string under(const QString& root, const char* path) {
    return (root + QLatin1Char('/') + QString::fromUtf8(path)).toStdString();
}

}  // namespace

// Every line ends in CR LF; counting the comment line and the blank line, the screenshot line is
// the ninth.
std::string testMapInformation() {
    return "// dm_test.mni\r\n"
           "\r\n"
           "LevelProperties\r\n"
           "{\r\n"
           "mapname \"dm_test\"\r\n"
           "longmapname \"Test\"\r\n"
           "gametype \"Holomatch\"\r\n"
           "recommendedplayers \"8\"\r\n"
           "screenshot \"mapshots/dm_test.tga\"\r\n"
           "}\r\n";
}

void writeNeedsGameFolder(const QString& root) {
    // One set of bytes written for every picture, model, sound and music file below.
    const QByteArray picture = "not really a picture";
    // The game's own.
    MapContents stockMap;
    // One shader, one surface drawing it and a world with no other entities.
    stockMap.shaders = {"textures/base/floor"};
    stockMap.surfaces = {0};
    stockMap.entities = entityText({});
    // The stock data: the floor shader and picture, a sky whose skyParms names env/space (hence
    // the six env/space_ pictures), a first definition of textures/dup/twice using second.tga, and
    // a barrel model with its sound.
    writeArchive(under(root, "pak0.pk3"),
                 {{"scripts/base.shader",
                   text("textures/base/floor\n{\n { map textures/base/floor.tga }\n"
                        " { map $lightmap }\n}\n"
                        "textures/base/sky\n{\n qer_editorimage textures/base/sky_ed.tga\n"
                        " skyParms env/space 512 -\n}\n"
                        "textures/dup/twice\n{\n { map textures/dup/second.tga }\n}\n")},
                  {"textures/base/floor.tga", picture},
                  {"textures/dup/second.tga", picture},
                  {"env/space_rt.tga", picture},
                  {"env/space_bk.tga", picture},
                  {"env/space_lf.tga", picture},
                  {"env/space_ft.tga", picture},
                  {"env/space_up.tga", picture},
                  {"env/space_dn.tga", picture},
                  {"models/stock/barrel.tik",
                   text("TIKI\nsetup\n{\n path models/stock\n skelmodel barrel.skb\n"
                        " surface all shader textures/base/floor\n}\n")},
                  {"models/stock/barrel.skb", picture},
                  {"sound/stock/wind.wav", picture},
                  {"maps/dm_stock.bsp", compiledMap(MapLayout::Ef2, stockMap)}});
    // Another map's release, which happens to hold a sound of dm_test's earlier release.
    writeArchive(under(root, "dm_other.pk3"),
                 {{"maps/dm_other.bsp", compiledMap(MapLayout::Ef2, stockMap)},
                  {"textures/other/metal.jpg", picture},
                  {"scripts/other.shader",
                   text("textures/other/shiny\n{\n { map textures/other/shiny.tga }\n}\n")},
                  {"textures/other/shiny.tga", picture},
                  {"sound/test/old.wav", picture}});
    // The earlier release of dm_test, with its old map.
    writeArchive(under(root, "dm_test.pk3"),
                 {{"maps/dm_test.bsp", compiledMap(MapLayout::Ef2, stockMap)},
                  {"textures/test/old.tga", picture},
                  {"sound/test/old.wav", picture}});
    // Damaged.
    writeBytes(under(root, "broken.pk3"), "PK\x03\x04 and then nothing a zip holds");

    // dm_test, loose, with every kind of need.
    MapContents test;
    // Each shader has its own source: floor is stock, glow loose, common/clip drawn by nothing,
    // old only in dm_test.pk3, metal only in dm_other.pk3, nothere written nowhere, twice defined
    // both in pak0.pk3 and a loose script, shiny from dm_other.pk3's own script.
    test.shaders = {"textures/base/floor", "textures/test/glow",   "common/clip",
                    "textures/test/old",   "textures/other/metal", "textures/test/nothere",
                    "textures/dup/twice",  "textures/other/shiny"};
    // Index 2 never appears, so common/clip is listed but unused; index 0 appears twice.
    test.surfaces = {0, 1, 3, 4, 5, 6, 7, 0};
    // The fog uses the stock sky, so its six sky pictures come from pak0.pk3.
    test.fogs = {"textures/base/sky"};
    // Each entity carries one kind of reference: music and a script (the script written nowhere),
    // a model named without models/, an inline brush model *1, a sound held by two archives, a
    // sound alias with no path, a stock model and sound beside a message that only looks like a
    // file name, a sprite written nowhere, and a model path climbing above the folder.
    test.entities =
        "{\n"
        "\"classname\" \"worldspawn\"\n"
        "\"soundtrack\" \"music/dm_test.mus\"\n"
        "\"script\" \"maps/dm_test.scr\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"misc_model\"\n"
        "\"model\" \"test/lamp.tik\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"func_door\"\n"
        "\"model\" \"*1\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"target_speaker\"\n"
        "\"noise\" \"sound/test/old.wav\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"target_speaker\"\n"
        "\"noise\" \"snd_alarm\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"misc_model\"\n"
        "\"model\" \"models/stock/barrel.tik\"\n"
        "\"ambient\" \"sound/stock/wind.wav\"\n"
        "\"message\" \"hello.world\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"light\"\n"
        "\"model\" \"sprites/glow.spr\"\n"
        "}\n"
        "{\n"
        "\"classname\" \"misc_model\"\n"
        "\"model\" \"../../evil.tik\"\n"
        "}\n";
    writeBytes(under(root, "maps/dm_test.bsp"), compiledMap(MapLayout::Ef2, test));
    writeBytes(under(root, "maps/dm_test.mni"), QByteArray::fromStdString(testMapInformation()));
    writeBytes(under(root, "mapshots/dm_test.tga"), picture);
    // glow's second stage animates f1.tga and f2.tga; only F2.JPG exists, differing in letter case
    // and extension.
    writeBytes(under(root, "scripts/test.shader"),
               text("textures/test/glow\n{\n { map textures/test/glow.tga }\n"
                    " {\n  animMap 2 textures/test/f1.tga textures/test/f2.tga\n }\n}\n"));
    // A second definition of textures/dup/twice, pointing at first.tga instead of pak0.pk3's
    // second.tga.
    writeBytes(under(root, "scripts/a_first.shader"),
               text("textures/dup/twice\n{\n { map textures/dup/first.tga }\n}\n"));
    // A copy of the game's own picture: the game brings it, the release need not.
    writeBytes(under(root, "textures/base/floor.tga"), picture);
    writeBytes(under(root, "textures/test/glow.tga"), picture);
    writeBytes(under(root, "textures/test/f1.tga"), picture);
    writeBytes(under(root, "textures/test/F2.JPG"), picture);
    writeBytes(under(root, "textures/dup/first.tga"), picture);
    // Its path places lamp.skb and shade.tga under models/test/lamp, where they are written;
    // textures/test/lampbase and idle.ska are written nowhere, and $include pulls in common.tik.
    writeBytes(under(root, "models/test/lamp.tik"),
               text("TIKI\nsetup\n{\n path models/test/lamp\n skelmodel lamp.skb\n"
                    " surface shade shader shade.tga\n surface base shader textures/test/lampbase\n"
                    "}\nanimations\n{\n idle idle.ska\n}\n$include models/test/common.tik\n"));
    // Reached only through lamp.tik's $include: it caches hum.wav, which exists, and names
    // common.skb, which does not.
    writeBytes(
        under(root, "models/test/common.tik"),
        text("init { client { cache sound/test/hum.wav } }\nsetup { skelmodel common.skb }\n"));
    writeBytes(under(root, "models/test/lamp/lamp.skb"), picture);
    writeBytes(under(root, "models/test/lamp/shade.tga"), picture);
    writeBytes(under(root, "sound/test/hum.wav"), picture);
    writeBytes(under(root, "music/dm_test.mus"), picture);

    // dm_fakk, loose.
    MapContents fakk;
    // Metal comes only from dm_other.pk3, floor from the game; surface 0 draws shader 1.
    fakk.shaders = {"textures/other/metal", "textures/base/floor"};
    fakk.surfaces = {1, 0};
    fakk.entities =
        entityText({{{"classname", "misc_model"}, {"model", "models/stock/barrel.tik"}}});
    writeBytes(under(root, "maps/dm_fakk.bsp"), compiledMap(MapLayout::Fakk19, fakk));

    // dm_q3, only in its earlier release.
    MapContents q3;
    // The fog's textures/q3/haze is written nowhere; the wall picture goes into dm_q3.pk3 beside
    // the map.
    q3.shaders = {"textures/q3/wall"};
    q3.surfaces = {0};
    q3.fogs = {"textures/q3/haze"};
    q3.entities = entityText({});
    // dm_whole, loose, needs nothing that is missing.
    writeBytes(under(root, "maps/dm_whole.bsp"), compiledMap(MapLayout::Ef2, stockMap));
    // Replacing dm_test" changes only the mapname value: the screenshot value ends in .tga" and
    // the comment line has no quote, so dm_whole keeps longmapname Test and dm_test's mapshot.
    writeBytes(under(root, "maps/dm_whole.mni"),
               QByteArray::fromStdString(testMapInformation()).replace("dm_test\"", "dm_whole\""));

    // A map whose file is cut short.
    QByteArray bad = compiledMap(MapLayout::Ef2, stockMap);
    // Drops the last ten bytes, so the file ends before the lump bytes its header accounts for.
    bad.chop(10);
    writeBytes(under(root, "maps/dm_bad.bsp"), bad);
    writeArchive(under(root, "dm_q3.pk3"), {{"maps/dm_q3.bsp", compiledMap(MapLayout::Quake3, q3)},
                                            {"textures/q3/wall.tga", picture}});
}

}  // namespace plinthor::testing
