#include "platform/temp_dir.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <cstdlib>

namespace platform {

PrivateTempDir::PrivateTempDir() {
    QByteArray templ = QFile::encodeName(QDir(QDir::tempPath()).filePath("stonetrace-XXXXXX"));
    // mkdtemp creates the directory with mode 0700 and a name nobody could have guessed.
    if (char* made = ::mkdtemp(templ.data())) {
        ::chmod(made, S_IRWXU);
        path_ = QFile::decodeName(made) + QLatin1Char('/');
    }
}

PrivateTempDir::~PrivateTempDir() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
}

}  // namespace platform
