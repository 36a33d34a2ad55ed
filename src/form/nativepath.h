#pragma once

#include <QDir>
#include <QString>

#include <string>

namespace plinthor {

// The form holds paths as the system writes them ('\' on Windows); Qt wants '/'.
inline QString fromNativePath(const std::string& path) {
    return QDir::fromNativeSeparators(QString::fromStdString(path));
}

inline std::string toNativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace plinthor
