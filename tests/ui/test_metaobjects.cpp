// Every QObject the program makes of a class of its own declares Q_OBJECT: qobject_cast, tr()
// and the meta-object see the class itself, not the Qt class it derives from.

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <string>
#include <typeinfo>
#include <vector>

#include "viewtest.h"

namespace plinthor {
namespace {

using testing::Windows;

// Every object of ours under the root whose meta-object names a class that is not its own.
std::vector<std::string> objectsWithoutTheirMetaObject(const QObject* root, int* ours) {
    std::vector<std::string> missing;
    QList<const QObject*> objects = {root};
    for (const QObject* child : root->findChildren<QObject*>()) {
        objects.push_back(child);
    }
    for (const QObject* object : objects) {
        // The type's name as the compiler writes it holds its namespace, mangled or not.
        const std::string type = typeid(*object).name();
        if (type.find("plinthor") == std::string::npos) {
            continue;
        }
        ++*ours;
        if (std::string(object->metaObject()->className()).rfind("plinthor::", 0) != 0) {
            missing.push_back(type + " shows itself as " + object->metaObject()->className());
        }
    }
    return missing;
}

TEST(MetaObjects, EveryObjectOfTheProgramsOwnClassesHasItsMetaObject) {
    Windows windows;
    windows.click(Ctl::viewCodeButton);  // shows its error: the preview needs a map name
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_x"));
    windows.click(Ctl::outputFolderBrowseButton);  // the folder window
    int ours = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(objectsWithoutTheirMetaObject(window, &ours), std::vector<std::string>{});
    }
    // The main window, its problem list, markers, notes, the open button, the folder window...
    EXPECT_GE(ours, 6);
}

}  // namespace
}  // namespace plinthor
