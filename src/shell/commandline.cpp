#include "shell/commandline.h"

#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kUsage = QStringLiteral("Usage: torvane [FOLDER | FILE...]\n"
                                      "Renames many files at once: pick a folder, check its files, choose a rule,\n"
                                      "preview the new names and apply them.\n"
                                      "\n"
                                      "  FOLDER         open this folder for this run; the startup folder of the\n"
                                      "                 settings stays as it is\n"
                                      "  FILE...        open the folder of these files with only them checked;\n"
                                      "                 all of them must lie in one folder\n"
                                      "  -h, --help     show this help and end\n"
                                      "  -v, --version  show the version and end\n");

CommandLine failure(const QString& what)
{
    CommandLine line;
    line.mode = CommandLine::Mode::Error;
    line.text = QStringLiteral("torvane: ") + what + QStringLiteral("\nTry 'torvane --help' for more information.\n");
    return line;
}

QString quoted(const QString& path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// A folder the program can list: read and search permission.
bool canList(const QFileInfo& folder)
{
    return folder.isReadable() && folder.isExecutable() && QDir(folder.filePath()).isReadable();
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList {QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments.isEmpty() ? QStringList {QStringLiteral("torvane")} : arguments))
        return failure(parser.errorText());

    CommandLine line;
    if (parser.isSet(help)) {
        line.mode = CommandLine::Mode::Help;
        line.text = kUsage;
        return line;
    }
    if (parser.isSet(version)) {
        line.mode = CommandLine::Mode::Version;
        line.text = QStringLiteral(TORVANE_PRODUCT_LINE " (" TORVANE_VERSION ")\n");
        return line;
    }

    const QStringList paths = parser.positionalArguments();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return failure(QStringLiteral("cannot open %1: there is no such file or folder").arg(quoted(path)));
        if (info.isDir()) {
            if (paths.size() > 1)
                return failure(QStringLiteral("give one folder, or files that lie in one folder"));
            if (!canList(info))
                return failure(QStringLiteral("cannot open the folder %1: permission denied").arg(quoted(path)));
            line.folder = info.canonicalFilePath();
            return line;
        }
        if (!info.isFile())
            return failure(QStringLiteral("cannot open %1: it is neither a file nor a folder").arg(quoted(path)));
        const QFileInfo parent(info.absolutePath());
        if (!canList(parent))
            return failure(QStringLiteral("cannot open the folder of %1: permission denied").arg(quoted(path)));
        const QString folder = parent.canonicalFilePath();
        if (!line.folder.isEmpty() && folder != line.folder)
            return failure(QStringLiteral("the files %1 and %2 lie in different folders")
                               .arg(quoted(paths.first()), quoted(path)));
        line.folder = folder;
        if (!line.files.contains(info.fileName()))
            line.files.append(info.fileName());
    }
    return line;
}
