#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Everything in a folder tree as the disk has it: per inode its names (paths
// relative to the root, as raw bytes), the inode of the folder holding it, its
// kind and a hash of its contents. Two snapshots taken around an operation
// show whether a file was lost, replaced, changed or moved to another folder,
// and which files were renamed.
class DiskSnapshot {
public:
    struct Entry {
        QList<QByteArray> names; // relative paths, sorted
        quint64 parentInode = 0;
        char kind = 'f'; // 'f' file, 'd' folder, 'l' link, '?' other
        QByteArray hash; // contents (file) or target (link)
    };

    static DiskSnapshot Take(const QString& root)
    {
        DiskSnapshot s;
        s.m_root = QFile::encodeName(root);
        while (s.m_root.size() > 1 && s.m_root.endsWith('/'))
            s.m_root.chop(1);
        struct stat st { };
        if (::lstat(s.m_root.constData(), &st) == 0)
            s.walk(QByteArray(), st.st_ino);
        else
            s.m_error = QStringLiteral("cannot read ") + root;
        return s;
    }

    // "" when every entry of before is still there under the same inode, of
    // the same kind, with the same contents and in the same folder, and no
    // entry has appeared; otherwise one line per difference.
    static QString LostOrReplaced(const DiskSnapshot& before, const DiskSnapshot& after)
    {
        QStringList problems;
        if (!before.m_error.isEmpty())
            problems << before.m_error;
        if (!after.m_error.isEmpty())
            problems << after.m_error;
        for (auto it = before.m_entries.cbegin(); it != before.m_entries.cend(); ++it) {
            const Entry& was = it.value();
            const auto now = after.m_entries.constFind(it.key());
            const QString name = Readable(was.names.value(0));
            if (now == after.m_entries.cend())
                problems << QStringLiteral("lost: ") + name;
            else if (now->kind != was.kind)
                problems << QStringLiteral("changed kind: ") + name;
            else if (now->hash != was.hash)
                problems << QStringLiteral("contents changed: ") + name;
            else if (now->parentInode != was.parentInode)
                problems << QStringLiteral("moved to another folder: ") + name + QStringLiteral(" -> ")
                        + Readable(now->names.value(0));
            else if (now->names.size() != was.names.size())
                problems << QStringLiteral("link count changed: ") + name;
        }
        for (auto it = after.m_entries.cbegin(); it != after.m_entries.cend(); ++it) {
            if (!before.m_entries.contains(it.key()))
                problems << QStringLiteral("appeared: ") + Readable(it.value().names.value(0));
        }
        return problems.join(QLatin1Char('\n'));
    }

    // "old -> new" for every inode whose names changed, in the order of the
    // old names; relative paths written as by Readable.
    static QStringList Moves(const DiskSnapshot& before, const DiskSnapshot& after)
    {
        QMap<QByteArray, QString> byOldName;
        for (auto it = before.m_entries.cbegin(); it != before.m_entries.cend(); ++it) {
            const auto now = after.m_entries.constFind(it.key());
            if (now == after.m_entries.cend() || now->names == it->names)
                continue;
            byOldName.insert(it->names.value(0), joined(it->names) + QStringLiteral(" -> ") + joined(now->names));
        }
        return byOldName.values();
    }

    // Relative paths of all entries, sorted, written as by Readable.
    QStringList Names() const
    {
        QList<QByteArray> all;
        for (const Entry& e : m_entries)
            all += e.names;
        std::sort(all.begin(), all.end());
        QStringList out;
        for (const QByteArray& n : all)
            out << Readable(n);
        return out;
    }

    // Bytes as text: printable ASCII as it is, a backslash as "\\", every
    // other byte as "\xNN", so that names that are not valid UTF-8 or hold
    // control characters can be written as literals.
    static QString Readable(const QByteArray& bytes)
    {
        QString out;
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b == '\\')
                out += QStringLiteral("\\\\");
            else if (b >= 0x20 && b < 0x7F)
                out += QLatin1Char(ch);
            else
                out += QStringLiteral("\\x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
        return out;
    }

private:
    static QString joined(const QList<QByteArray>& names)
    {
        QStringList out;
        for (const QByteArray& n : names)
            out << Readable(n);
        return out.join(QLatin1Char('+'));
    }

    // Read by its raw path: a name that is not valid UTF-8 has no QString.
    static QByteArray hashOf(const QByteArray& path)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0)
            return QByteArrayLiteral("unreadable");
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            hash.addData(QByteArrayView(buffer, n));
        ::close(fd);
        return hash.result();
    }

    void walk(const QByteArray& relative, quint64 folderInode)
    {
        const QByteArray folder = relative.isEmpty() ? m_root : m_root + '/' + relative;
        DIR* dir = ::opendir(folder.constData());
        if (!dir) {
            m_error = QStringLiteral("cannot list ") + Readable(folder);
            return;
        }
        QList<QByteArray> names;
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names << QByteArray(e->d_name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        for (const QByteArray& name : std::as_const(names)) {
            const QByteArray rel = relative.isEmpty() ? name : relative + '/' + name;
            const QByteArray full = m_root + '/' + rel;
            struct stat st { };
            if (::lstat(full.constData(), &st) != 0) {
                m_error = QStringLiteral("cannot stat ") + Readable(rel);
                continue;
            }
            Entry& entry = m_entries[(quint64(st.st_dev) << 40) ^ quint64(st.st_ino)];
            entry.names << rel;
            std::sort(entry.names.begin(), entry.names.end());
            entry.parentInode = folderInode;
            if (S_ISDIR(st.st_mode)) {
                entry.kind = 'd';
                walk(rel, st.st_ino);
            } else if (S_ISLNK(st.st_mode)) {
                entry.kind = 'l';
                char target[4096];
                const ssize_t n = ::readlink(full.constData(), target, sizeof target);
                entry.hash = QByteArray(target, n > 0 ? int(n) : 0);
            } else if (S_ISREG(st.st_mode)) {
                entry.kind = 'f';
                entry.hash = hashOf(full);
            } else {
                entry.kind = '?';
            }
        }
    }

    QByteArray m_root;
    QMap<quint64, Entry> m_entries; // by device and inode
    QString m_error;
};
