// plinthor-script [FILE]: replays user actions on the form, without windows.

#include <QCoreApplication>

#include <fstream>
#include <iostream>

#include "script/scriptdriver.h"
#include "sidewindows/foldersystem.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    plinthor::SystemFolders folders;
    plinthor::ScriptDriver driver(std::cout, std::cerr, &folders);
    if (argc > 2) {
        std::cerr << "usage: plinthor-script [FILE]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "plinthor-script: can not read " << argv[1] << '\n';
            return 2;
        }
        return driver.run(file);
    }
    return driver.run(std::cin);
}
