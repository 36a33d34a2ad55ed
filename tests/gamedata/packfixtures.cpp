#include "packfixtures.h"

#include <random>

#include "mapfixtures.h"
#include "picturefixtures.h"

namespace plinthor::testing {

namespace {

std::string under(const QString& root, const std::string& path) {
    return (root + QLatin1Char('/') + QString::fromStdString(path)).toStdString();
}

QByteArray text(const char* content) {
    return QByteArray(content);
}

// A map whose drawn surfaces use the shaders, one each, with the entities after the world.
QByteArray mapUsing(std::vector<std::string> shaders,
                    const std::vector<std::vector<std::pair<std::string, std::string>>>& rest) {
    MapContents contents;
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        contents.surfaces.push_back(static_cast<std::int32_t>(i));
    }
    contents.shaders = std::move(shaders);
    contents.entities = entityText(rest);
    return compiledMap(MapLayout::Ef2, contents);
}

}  // namespace

QByteArray compressibleBytes(int size, std::uint32_t seed) {
    // Rows of a few repeated words, as a picture's flat areas or a sound's silence are.
    std::mt19937 draw(seed);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const char word[] = {static_cast<char>('a' + draw() % 4), static_cast<char>(draw() % 3),
                             '\0', '\xff'};
        for (int repeat = 0; repeat < 16 && bytes.size() < size; ++repeat) {
            bytes.append(word, 4);
        }
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray randomBytes(int size, std::uint32_t seed) {
    std::mt19937 draw(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = static_cast<char>(draw() & 0xff);
    }
    return bytes;
}

std::string packMapInformation(const std::string& map, const std::string& mapshot) {
    return "LevelProperties\r\n{\r\nmapname \"" + map + "\"\r\nlongmapname \"" + map +
           "\"\r\ngametype \"Holomatch\"\r\n" +
           (mapshot.empty() ? std::string() : "screenshot \"" + mapshot + "\"\r\n") + "}\r\n";
}

void writePackGameFolder(const QString& root) {
    const auto write = [&](const std::string& path, const QByteArray& bytes) {
        writeBytes(under(root, path), bytes);
    };
    const auto mni = [&](const std::string& map, const std::string& mapshot) {
        write("maps/" + map + ".mni", QByteArray::fromStdString(packMapInformation(map, mapshot)));
    };
    // The game's own.
    writeArchive(under(root, "pak0.pk3"),
                 {{"scripts/base.shader",
                   text("textures/base/floor\n{\n { map textures/base/floor.tga }\n}\n")},
                  {"textures/base/floor.tga", compressibleBytes(3000, 1)},
                  {"levelshots/stock.jpg", randomBytes(2000, 2)},
                  {"sound/stock/wind.wav", compressibleBytes(1000, 3)}});
    // Another map's release.
    writeArchive(under(root, "dm_other.pk3"),
                 {{"maps/dm_other.bsp", mapUsing({"textures/other/metal"}, {})},
                  {"textures/other/metal.jpg", randomBytes(70000, 4)}});
    // The earlier release of dm_rel.
    writeArchive(under(root, "dm_rel.pk3"),
                 {{"maps/dm_rel.bsp", mapUsing({"textures/rel/old"}, {})},
                  {"textures/rel/old.tga", compressibleBytes(90000, 5)}});
    mni("dm_rel", "mapshots/dm_rel.tga");
    write("mapshots/dm_rel.tga", compressibleBytes(20000, 6));

    // dm_full: every kind of file the archive holds, some of them large.
    write("maps/dm_full.bsp",
          mapUsing({"textures/base/floor", "textures/full/wall", "textures/other/metal",
                    "textures/full/glow"},
                   {{{"classname", "target_speaker"}, {"noise", "sound/full/hum.wav"}},
                    {{"classname", "target_speaker"}, {"noise", "sound/stock/wind.wav"}},
                    {{"classname", "trigger_music"}, {"music", "music/full.mp3"}}}));
    mni("dm_full", "mapshots/dm_full.jpg");
    write("mapshots/dm_full.jpg", randomBytes(40000, 7));
    write("textures/full/wall.tga", compressibleBytes(600000, 8));
    write("scripts/full.shader", text("textures/full/glow\n{\n { map textures/full/glow.tga }\n"
                                      " { map textures/full/noise.tga }\n}\n"));
    write("textures/full/glow.tga", compressibleBytes(2000, 9));
    // Made of random bytes: deflate would make it larger.
    write("textures/full/noise.tga", randomBytes(50000, 10));
    write("sound/full/hum.wav", compressibleBytes(300000, 11));
    write("music/full.mp3", randomBytes(120000, 12));

    // dm_gone: a picture nowhere, no information file.
    write("maps/dm_gone.bsp", mapUsing({"textures/gone/away", "textures/full/wall"}, {}));

    // dm_shot: the mapshot is the game's own.
    write("maps/dm_shot.bsp", mapUsing({"textures/base/floor"}, {}));
    mni("dm_shot", "levelshots/stock.jpg");

    // dm_names: names a tool or the game may take otherwise.
    write("maps/dm_names.bsp",
          mapUsing({"textures/names/my wall", "textures/Names/upper", "textures/names/twice"}, {}));
    mni("dm_names", "");
    write("textures/names/my wall.tga", compressibleBytes(100, 13));
    write("textures/Names/upper.tga", compressibleBytes(100, 14));
    write("textures/names/twice.tga", compressibleBytes(100, 15));
    write("textures/names/TWICE.tga", compressibleBytes(100, 16));

    // A map whose own path is too long.
    write(std::string("maps/") + kLongMapName + ".bsp", mapUsing({"textures/base/floor"}, {}));
    mni(kLongMapName, "");
}

}  // namespace plinthor::testing
