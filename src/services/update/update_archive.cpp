// The one reading of an update archive: every entry is checked as libarchive reads it and written here, into
// the private staging folder. Nothing else unpacks the file, so what was checked is what gets installed.
#include "services/update/self_update.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velmora {

namespace {

// A release is a program and what it loads: far below this. Counted over the unpacked bytes, so a small
// archive cannot fill the disk.
constexpr qint64 kMaxUnpackedBytes = qint64(4) << 30;
constexpr size_t kReadPiece = 64 * 1024;

Error unreadableArchive() { return Error(QStringLiteral("The update is not a readable archive, so it was not installed.")); }

Error unsafeEntry(const QString& entry)
{
    return Error(QStringLiteral("The update holds a file that cannot be installed safely (") + entry
                 + QStringLiteral("), so it was not installed."));
}

Error unwritable(const QString& path)
{
    return Error(QStringLiteral("Could not unpack the update into ") + QDir::toNativeSeparators(path) + u'.');
}

bool hasControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c < u' ' || c == u'\x7f'; });
}

// Windows drops trailing dots and spaces from a name, so ".. " would be a parent folder there.
bool onlyDotsAndSpaces(const QString& part)
{
    return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c == u'.' || c == u' '; });
}

// An entry's name as a relative path of plain parts ("" for the top folder itself). A leading "./" is how
// tar writes a folder's contents; a trailing "/" marks a folder.
QString entryPath(const char* raw)
{
    if (!raw)
        throw unreadableArchive();
    const QString name = QString::fromUtf8(raw);
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || (name.size() >= 2 && name.at(1) == u':')
        || hasControl(name))
        throw unsafeEntry(name);
    QStringList parts = name.split(u'/');
    while (!parts.isEmpty() && parts.first() == u".")
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (const QString& part : std::as_const(parts)) {
        if (part.isEmpty() || onlyDotsAndSpaces(part))
            throw unsafeEntry(name);
    }
    return parts.join(u'/');
}

const char* nameOf(archive_entry* entry)
{
    const char* utf8 = archive_entry_pathname_utf8(entry);
    return utf8 ? utf8 : archive_entry_pathname(entry);
}

const char* linkOf(const char* utf8, const char* raw) { return utf8 ? utf8 : raw; }

// Writes the entries into the staging folder, keeping what each name is so that nothing is written twice,
// below a file or through a link.
class Stager {
public:
    Stager(archive* reader, QString root, bool foldCase)
        : m_reader(reader), m_root(std::move(root)), m_foldCase(foldCase), m_buffer(kReadPiece)
    {
    }

    void folder(const QString& path)
    {
        claim(path, Kind::folder);
        if (!QDir(m_root).mkpath(path))
            throw unwritable(m_root);
    }

    void file(const QString& path, archive_entry* entry)
    {
        claim(path, Kind::file);
        // Every byte must be declared: the count below holds the data to it.
        if (!archive_entry_size_is_set(entry))
            throw unsafeEntry(path);
        const qint64 declared = archive_entry_size(entry);
        if (declared < 0 || declared > kMaxUnpackedBytes - m_total)
            throw unsafeEntry(path);
        makeParent(path);
        QFile out(filePath(path));
        // A name that is already there (the same name in another case, on such a file system) is refused.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw unsafeEntry(path);
        qint64 written = 0;
        for (;;) {
            const la_ssize_t n = archive_read_data(m_reader, m_buffer.data(), m_buffer.size());
            if (n == 0)
                break;
            if (n < 0)
                throw unreadableArchive();
            written += n;
            if (written > declared)
                throw unsafeEntry(path);
            if (out.write(m_buffer.data(), n) != n)
                throw unwritable(m_root);
        }
        if (written != declared)
            throw unreadableArchive();
        m_total += written;
        if (!out.flush())
            throw unwritable(m_root);
        out.close();
        setMode(out, (archive_entry_perm(entry) & 0111) != 0);
    }

    // A second name for a file written before, as a copy: the link's target must be one of this archive's files.
    void hardLink(const QString& path, const QString& target)
    {
        if (kindOf(target) != Kind::file)
            throw unsafeEntry(path);
        claim(path, Kind::file);
        makeParent(path);
        QFile source(filePath(target));
        if (source.size() > kMaxUnpackedBytes - m_total)
            throw unsafeEntry(path);
        if (!source.copy(filePath(path)))
            throw unwritable(m_root);
        m_total += source.size();
    }

    // Symbolic links are made once every name is known: a link may name an entry that comes after it.
    void symbolicLink(const QString& path, const QString& target)
    {
        if (target.isEmpty() || target.startsWith(u'/') || target.contains(u'\\') || hasControl(target))
            throw unsafeEntry(path);
        claim(path, Kind::link);
        m_links.append({path, target});
    }

    void finish()
    {
        for (const auto& [path, target] : std::as_const(m_links))
            checkLinkStaysInside(path, target);
        for (const auto& [path, target] : std::as_const(m_links)) {
            makeParent(path);
#ifdef Q_OS_UNIX
            if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(filePath(path)).constData()) != 0)
                throw unwritable(m_root);
#else
            throw unsafeEntry(path);
#endif
        }
    }

private:
    enum class Kind { impliedFolder, folder, file, link };

    QString key(const QString& path) const { return m_foldCase ? path.toCaseFolded() : path; }
    QString filePath(const QString& path) const { return m_root + u'/' + path; }

    std::optional<Kind> kindOf(const QString& path) const
    {
        const auto it = m_kinds.constFind(key(path));
        return it == m_kinds.cend() ? std::nullopt : std::optional<Kind>(*it);
    }

    // Every name once; what holds other entries is a folder (never a file or a link).
    void claim(const QString& path, Kind kind)
    {
        for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1)) {
            const QString parent = key(path.left(slash));
            const auto it = m_kinds.constFind(parent);
            if (it == m_kinds.cend())
                m_kinds.insert(parent, Kind::impliedFolder);
            else if (*it != Kind::folder && *it != Kind::impliedFolder)
                throw unsafeEntry(path);
        }
        const auto it = m_kinds.find(key(path));
        if (it == m_kinds.end()) {
            m_kinds.insert(key(path), kind);
            return;
        }
        // A folder that its files named first may still come as an entry of its own, once.
        if (kind == Kind::folder && *it == Kind::impliedFolder) {
            *it = Kind::folder;
            return;
        }
        throw unsafeEntry(path);
    }

    void makeParent(const QString& path)
    {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0 && !QDir(m_root).mkpath(path.left(slash)))
            throw unwritable(m_root);
    }

    // The target is followed part by part from the link's folder and must stay below the top. Only its last
    // part may be a link itself: "..", or any part after one, is resolved through where that link points.
    void checkLinkStaysInside(const QString& path, const QString& target) const
    {
        QStringList at = path.split(u'/');
        at.removeLast();
        const QStringList parts = target.split(u'/');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts.at(i);
            if (part.isEmpty() || part == u".")
                continue;
            if (part == u"..") {
                if (at.isEmpty())
                    throw unsafeEntry(path);
                at.removeLast();
                continue;
            }
            at.append(part);
            if (i + 1 < parts.size() && kindOf(at.join(u'/')) == Kind::link)
                throw unsafeEntry(path);
        }
    }

    static void setMode(QFile& file, bool executable)
    {
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (executable)
            mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        file.setPermissions(mode);
    }

    archive* m_reader;
    QString m_root;
    bool m_foldCase;
    std::vector<char> m_buffer;
    QHash<QString, Kind> m_kinds;
    QList<std::pair<QString, QString>> m_links;
    qint64 m_total = 0;
};

}  // namespace

void stageUpdateArchive(const QString& archivePath, UpdateTarget target, const QString& stage)
{
    const bool tarGz = target == UpdateTarget::linux;
    if (!tarGz && target != UpdateTarget::windows && target != UpdateTarget::macos)
        throw unreadableArchive();
    std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), &archive_read_free);
    if (!reader)
        throw unreadableArchive();
    if (tarGz) {
        archive_read_support_filter_gzip(reader.get());
        archive_read_support_format_tar(reader.get());
    } else {
        archive_read_support_format_zip(reader.get());
    }
#ifdef Q_OS_WIN
    const int opened = archive_read_open_filename_w(reader.get(), reinterpret_cast<const wchar_t*>(archivePath.utf16()),
                                                    kReadPiece);
#else
    const int opened = archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), kReadPiece);
#endif
    if (opened != ARCHIVE_OK)
        throw unreadableArchive();
    // Names that differ only in case are one file on the Windows and macOS file systems.
    Stager stager(reader.get(), stage, !tarGz);
    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int read = archive_read_next_header(reader.get(), &entry);
        if (read == ARCHIVE_EOF)
            break;
        // A warning is a header read only in part (a name that could not be converted, say): refused too.
        if (read != ARCHIVE_OK)
            throw unreadableArchive();
        if (tarGz && archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP)
            throw unreadableArchive();
        ++entries;
        const QString path = entryPath(nameOf(entry));
        if (const char* hard = linkOf(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry))) {
            if (path.isEmpty())
                throw unsafeEntry(QString::fromUtf8(nameOf(entry)));
            stager.hardLink(path, entryPath(hard));
            continue;
        }
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            if (!path.isEmpty())
                stager.folder(path);
        } else if (path.isEmpty()) {
            throw unsafeEntry(QString::fromUtf8(nameOf(entry)));
        } else if (type == AE_IFREG) {
            stager.file(path, entry);
        } else if (type == AE_IFLNK && tarGz) {
            // (A Windows installation holds no links, and making one there takes rights the user may not have.)
            stager.symbolicLink(path,
                                QString::fromUtf8(linkOf(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry))));
        } else {
            throw unsafeEntry(path);
        }
    }
    if (entries == 0)
        throw unreadableArchive();
    stager.finish();
}

}  // namespace velmora
