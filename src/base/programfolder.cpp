#include "base/programfolder.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

#include <unistd.h>

namespace {

QString& programFolderSet()
{
    static QString folder;
    return folder;
}

} // namespace

QString ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || size_t(n) >= sizeof path)
        return QString();
    return QFileInfo(QFile::decodeName(QByteArray(path, n))).path();
}

QString ProgramFolder()
{
    return programFolderSet().isEmpty() ? ExecutableFolder() : programFolderSet();
}

void SetProgramFolder(const QString& folder)
{
    programFolderSet() = folder;
}
