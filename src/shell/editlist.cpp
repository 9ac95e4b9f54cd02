#include "shell/editlist.h"

#include "base/fileops.h"
#include "shell/clioutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wordexp.h>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString nothingRenamed(const QString& why)
{
    return why + QCoreApplication::translate("EditList", "; nothing was renamed");
}

// The file and its folder, for the handler of a signal that ends the program
// while the editor runs: it removes them too, with calls that are safe there.
char g_filePath[4096];
char g_folderPath[4096];
volatile sig_atomic_t g_armed = 0;

extern "C" void removeListAndEnd(int signal)
{
    if (g_armed) {
        ::unlink(g_filePath);
        ::rmdir(g_folderPath);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// While the editor runs, as system(3) does: an interrupt or a quit typed at
// the terminal is the editor's, and this program waits for its end; a hang-up
// or an order to end removes the list before the program ends.
class SignalsWhileEditing {
public:
    SignalsWhileEditing(const QByteArray& file, const QByteArray& folder)
    {
        if (size_t(file.size()) < sizeof g_filePath && size_t(folder.size()) < sizeof g_folderPath) {
            std::memcpy(g_filePath, file.constData(), size_t(file.size()) + 1);
            std::memcpy(g_folderPath, folder.constData(), size_t(folder.size()) + 1);
            g_armed = 1;
        }
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &m_int);
        ::sigaction(SIGQUIT, &ignore, &m_quit);
        struct sigaction remove { };
        remove.sa_handler = removeListAndEnd;
        sigemptyset(&remove.sa_mask);
        ::sigaction(SIGTERM, &remove, &m_term);
        ::sigaction(SIGHUP, &remove, &m_hup);
    }
    ~SignalsWhileEditing()
    {
        ::sigaction(SIGINT, &m_int, nullptr);
        ::sigaction(SIGQUIT, &m_quit, nullptr);
        ::sigaction(SIGTERM, &m_term, nullptr);
        ::sigaction(SIGHUP, &m_hup, nullptr);
        g_armed = 0;
    }
    SignalsWhileEditing(const SignalsWhileEditing&) = delete;
    SignalsWhileEditing& operator=(const SignalsWhileEditing&) = delete;

private:
    struct sigaction m_int { };
    struct sigaction m_quit { };
    struct sigaction m_term { };
    struct sigaction m_hup { };
};

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// The edited file, read by its path (an editor may have written a new file
// in its place), only when it is a regular file of this user's.
bool readBack(const QByteArray& path, QByteArray* text, int* code)
{
    const UniqueFd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st { };
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        *code = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        *code = EPERM;
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *code = errno;
            return false;
        }
        if (got == 0)
            return true;
        text->append(buffer, got);
    }
}

} // namespace

QStringList SplitCommandWords(const QString& text, QString* error)
{
    wordexp_t words {};
    // No shell is run: a command substitution is refused, not made.
    const int result = ::wordexp(EncodeFileName(text).constData(), &words, WRDE_NOCMD);
    QStringList out;
    switch (result) {
    case 0:
        for (size_t i = 0; i < words.we_wordc; ++i)
            out.append(DecodeFileName(QByteArray(words.we_wordv[i])));
        ::wordfree(&words);
        if (out.isEmpty())
            *error = QCoreApplication::translate("EditList", "it names no program");
        return out;
    case WRDE_CMDSUB:
        *error = QCoreApplication::translate("EditList", "it holds a command substitution, which is not run");
        break;
    case WRDE_BADCHAR:
        *error = QCoreApplication::translate(
            "EditList", "it holds an unquoted |, &, ;, <, >, (, ), {, } or line break, which only a shell reads");
        break;
    case WRDE_SYNTAX: *error = QCoreApplication::translate("EditList", "a quote in it is not closed"); break;
    case WRDE_NOSPACE:
        ::wordfree(&words);
        *error = SystemErrorText(ENOMEM);
        break;
    default: *error = QCoreApplication::translate("EditList", "it cannot be read"); break;
    }
    return {};
}

EditorCommand EditorFromEnvironment()
{
    EditorCommand editor;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.trimmed().isEmpty())
            continue;
        QString why;
        QStringList words = SplitCommandWords(value, &why);
        editor.Shown = value;
        if (words.isEmpty()) {
            editor.Error = QCoreApplication::translate("EditList", "the editor $%1 (%2) cannot be used: %3")
                               .arg(QLatin1String(variable), quoted(value), why);
            return editor;
        }
        editor.Program = words.takeFirst();
        editor.Arguments = words;
        return editor;
    }
    // The system's choice of editor (Debian's alternative), else vi.
    editor.Program = QStandardPaths::findExecutable(QStringLiteral("editor")).isEmpty() ? QStringLiteral("vi")
                                                                                        : QStringLiteral("editor");
    editor.Shown = editor.Program;
    return editor;
}

bool EditNamesInEditor(
    const EditorCommand& editor, const QList<QByteArray>& names, QList<QByteArray>* lines, QString* refusal)
{
    lines->clear();
    if (editor.Program.isEmpty()) {
        *refusal = nothingRenamed(editor.Error);
        return false;
    }
    // A folder of its own (0700), removed with whatever the editor left in
    // it (a backup, a swap file).
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/torvane-edit-XXXXXX"));
    if (!folder.isValid()) {
        *refusal = nothingRenamed(
            QCoreApplication::translate("EditList", "cannot make a temporary folder (%1)").arg(folder.errorString()));
        return false;
    }
    const QString path = folder.filePath(QStringLiteral("names.txt"));
    const QByteArray encodedPath = EncodeFileName(path);
    QByteArray text;
    for (const QByteArray& name : names)
        text.append(EscapedForOutput(QByteArrayView(name))).append('\n');
    {
        const UniqueFd fd(::open(encodedPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0 || !writeAll(fd.get(), text) || ::fsync(fd.get()) != 0) {
            *refusal
                = nothingRenamed(QCoreApplication::translate("EditList", "cannot write the list of names to %1 (%2)")
                                     .arg(quoted(path), SystemErrorText(errno)));
            return false;
        }
    }

    QProcess process;
    process.setProgram(editor.Program);
    process.setArguments(editor.Arguments + QStringList {path});
    // The editor has the terminal: it reads the keyboard and draws itself.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setChildProcessModifier([] {
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
    });
    {
        const SignalsWhileEditing signalsWhileEditing(encodedPath, EncodeFileName(folder.path()));
        process.start();
        if (!process.waitForStarted(-1)) {
            *refusal = nothingRenamed(QCoreApplication::translate("EditList", "the editor %1 could not be started (%2)")
                                          .arg(quoted(editor.Shown), process.errorString()));
            return false;
        }
        process.waitForFinished(-1);
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        *refusal = nothingRenamed(
            QCoreApplication::translate("EditList", "the editor %1 ended abnormally").arg(quoted(editor.Shown)));
        return false;
    }
    if (process.exitCode() != 0) {
        *refusal = nothingRenamed(QCoreApplication::translate("EditList", "the editor %1 ended with status %2")
                                      .arg(quoted(editor.Shown))
                                      .arg(process.exitCode()));
        return false;
    }

    QByteArray edited;
    int code = 0;
    if (!readBack(encodedPath, &edited, &code)) {
        *refusal = nothingRenamed(
            QCoreApplication::translate("EditList", "the edited list cannot be read (%1)").arg(SystemErrorText(code)));
        return false;
    }
    QList<QByteArray> split = edited.split('\n');
    if (edited.endsWith('\n') || edited.isEmpty())
        split.removeLast();
    for (qsizetype i = 0; i < split.size(); ++i) {
        QByteArray line = split.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        std::optional<QByteArray> name = UnescapedFromOutput(QByteArrayView(line));
        if (!name) {
            *refusal = nothingRenamed(
                QCoreApplication::translate("EditList", "line %1 of the edited list cannot be unescaped").arg(i + 1));
            lines->clear();
            return false;
        }
        lines->append(std::move(*name));
    }
    return true;
}
