#pragma once

// Whether the system tells file names apart by letter case: Windows does not, so there "Maps"
// and "maps" are one folder and a list of files must not hold both.

#include <QtGlobal>

namespace plinthor {

#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

}  // namespace plinthor
