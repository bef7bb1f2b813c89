/*
 * Takes a release from its list of files to an installed program: one file is picked for the
 * platform, downloaded, checked, unpacked, and the swap is left to a detached script.
 * downloadUpdate gives a file its final name only once its SHA-256 matches; startInstall hashes
 * that file again, stages its entries beside it and starts the script, which waits for this
 * process to end before touching the installation. installUpdate therefore has to quit the program
 * after a successful start. The script's outcome comes back through a small result file.
 * verifyReleaseSignature is not part of this chain and must be called separately.
 */
#include "services/update/self_update.h"

#include "l10n/l10n.h"
#include "platform/app_paths.h"
#include "services/provider/content_decoding.h"
#include "services/provider/download_time.h"
#include "services/provider/first_signal.h"
#include "services/provider/http_client.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace velmora {

namespace {

constexpr qint64 kReadPiece = 64 * 1024;

// Holds the key set by setReleasePublicKeyForTests. No value means that no override is set, which
// differs from an override that is an empty key.
std::optional<QByteArray>& keyForTests()
{
    static std::optional<QByteArray> key;
    return key;
}

// Capital digits are refused on purpose: digests are compared as plain strings with the output of
// sha256OfFile, which is lower case, so "AB..." could never match "ab...".
bool isSha256Hex(const QString& text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// The name is joined to the update folder, so it must not lead out of it: no separators of either
// system, no "..", no colon (a drive or stream on Windows) and no control characters.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(u':') && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c < u' '; });
}

// Only the name is lowered, so the suffix must already be in lower case or it never matches.
bool endsWithLower(const QString& name, const QString& suffix) { return name.toLower().endsWith(suffix); }

QString privateFolderError(const QString& folder)
{
    return QStringLiteral("Velmora cannot change the files in ") + folder + QStringLiteral(". Move it to a folder you own.");
}

// The positional arguments must stay in the order updateScriptArguments gives them. Both working
// folders lie inside the installation, so moves between them are renames: "bin" goes to the old
// folder, then the staged "bin" takes its place. Three patterns are needed to catch plain names,
// ".x" and "..x"; a pattern that matches nothing stays as literal text and is skipped by the -e
// test. The wait for the process has no time limit.
const char* const kLinuxScript = R"SH(#!/bin/sh
# Puts a downloaded release in place once the running program has ended, then starts the program again.
# Arguments: the staged folder (the release as the program checked and unpacked it), installation folder,
# executable, process id, result file.
staged=$1
dir=$2
exe=$3
pid=$4
result=$5
stage="$dir/.velmora-update-new"
old="$dir/.velmora-update-old"

# Written aside and renamed, so that the next start never reads half of it.
report() {
    printf '%s\n' "$1" > "$result.part" && mv -f -- "$result.part" "$result"
}

# Puts back what was moved aside, so that the installed version stays whole.
restore() {
    for kept in "$old"/* "$old"/.[!.]* "$old"/..?*; do
        [ -e "$kept" ] || continue
        name=${kept##*/}
        rm -rf -- "$dir/$name"
        mv -- "$kept" "$dir/$name"
    done
    rm -rf -- "$stage" "$old"
}

start() {
    nohup "$exe" >/dev/null 2>&1 &
}

while kill -0 "$pid" 2>/dev/null; do
    sleep 0.5
done

# The staged folder comes next to the installation first (a copy when it lies on another file system), so
# that each entry below goes in by a rename.
rm -rf -- "$stage" "$old"
if ! mkdir -m 700 -- "$old" || ! mv -- "$staged" "$stage"; then
    rm -rf -- "$stage" "$old"
    report "failed staging"
    start
    exit 1
fi

# Each new top-level entry replaces the old one by rename; the old one is kept aside until all are in.
for entry in "$stage"/* "$stage"/.[!.]* "$stage"/..?*; do
    [ -e "$entry" ] || continue
    name=${entry##*/}
    if [ -e "$dir/$name" ] && ! mv -- "$dir/$name" "$old/$name"; then
        restore
        report "failed swap"
        start
        exit 1
    fi
    if ! mv -- "$entry" "$dir/$name"; then
        restore
        report "failed swap"
        start
        exit 1
    fi
done
rm -rf -- "$stage" "$old"
report "ok"
start
)SH";

// The parameter names must match the switches in updateScriptArguments. 'Stop' turns cmdlet errors
// into exceptions; without it the catch blocks that restore and report would not run for most
// failures. Unlike the shell script, this one gives up after 60 seconds, and then it does not
// start the program, since the old process is still running.
const char* const kWindowsScript = R"PS(# Puts a downloaded release in place once the running program has ended, then starts the program again.
param(
    [Parameter(Mandatory = $true)][string]$Staged,
    [Parameter(Mandatory = $true)][string]$InstallDir,
    [Parameter(Mandatory = $true)][string]$Executable,
    [Parameter(Mandatory = $true)][int]$ProcessId,
    [Parameter(Mandatory = $true)][string]$ResultFile
)
$ErrorActionPreference = 'Stop'
$stage = Join-Path $InstallDir '.velmora-update-new'
$old = Join-Path $InstallDir '.velmora-update-old'

# Written aside and renamed, so that the next start never reads half of it.
function Report([string]$Text) {
    Set-Content -LiteralPath "$ResultFile.part" -Value $Text -Encoding ASCII
    Move-Item -LiteralPath "$ResultFile.part" -Destination $ResultFile -Force
}

# Puts back what was moved aside, so that the installed version stays whole.
function Restore {
    foreach ($kept in Get-ChildItem -LiteralPath $old -Force) {
        $target = Join-Path $InstallDir $kept.Name
        if (Test-Path -LiteralPath $target) { Remove-Item -LiteralPath $target -Recurse -Force }
        Move-Item -LiteralPath $kept.FullName -Destination $target
    }
}

try { Wait-Process -Id $ProcessId -Timeout 60 } catch { }
if (Get-Process -Id $ProcessId -ErrorAction SilentlyContinue) {
    Report 'failed wait'
    exit 1
}

# The staged folder (the release as the program checked and unpacked it) is copied next to the installation
# first, so that each entry below goes in by a rename.
try {
    foreach ($folder in @($stage, $old)) {
        if (Test-Path -LiteralPath $folder) { Remove-Item -LiteralPath $folder -Recurse -Force }
        New-Item -ItemType Directory -Path $folder | Out-Null
    }
    Get-ChildItem -LiteralPath $Staged -Force | Copy-Item -Destination $stage -Recurse -Force
    Remove-Item -LiteralPath $Staged -Recurse -Force -ErrorAction SilentlyContinue
} catch {
    Remove-Item -LiteralPath $stage, $old -Recurse -Force -ErrorAction SilentlyContinue
    Report 'failed staging'
    Start-Process -FilePath $Executable
    exit 1
}

# Each new top-level entry replaces the old one by rename; the old one is kept aside until all are in.
try {
    foreach ($entry in Get-ChildItem -LiteralPath $stage -Force) {
        $target = Join-Path $InstallDir $entry.Name
        if (Test-Path -LiteralPath $target) { Move-Item -LiteralPath $target -Destination (Join-Path $old $entry.Name) }
        Move-Item -LiteralPath $entry.FullName -Destination $target
    }
} catch {
    Restore
    Remove-Item -LiteralPath $stage, $old -Recurse -Force -ErrorAction SilentlyContinue
    Report 'failed swap'
    Start-Process -FilePath $Executable
    exit 1
}
Remove-Item -LiteralPath $stage, $old -Recurse -Force -ErrorAction SilentlyContinue
Report 'ok'
Start-Process -FilePath $Executable
)PS";

}  // namespace

void UpdateCancel::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal goes out, so that a slot which asks cancelled() already gets true. A
    // second call returns above and emits nothing.
    m_cancelled = true;
    Q_EMIT cancelRequested();
}

// Qt defines Q_OS_LINUX on Android as well, so without the extra test an Android build would be
// taken for a Linux desktop.
std::optional<UpdateTarget> currentUpdateTarget()
{
#if defined(Q_OS_WIN)
    return UpdateTarget::windows;
#elif defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return UpdateTarget::linux;
#else
    return std::nullopt;
#endif
}

// Desktop targets take the first name with the fixed suffix, in list order. Android tries three
// rules in turn: a file for one of the device's ABIs, then a universal one, then a lone APK.
std::optional<UpdateAsset> pickAsset(const QList<UpdateAsset>& assets, UpdateTarget target, const QStringList& abis)
{
    const auto firstEndingWith = [&assets](const QString& suffix) -> std::optional<UpdateAsset> {
        for (const UpdateAsset& a : assets) {
            if (endsWithLower(a.name, suffix))
                return a;
        }
        return std::nullopt;
    };
    switch (target) {
    case UpdateTarget::windows:
        return firstEndingWith(QStringLiteral("-windows-x64.zip"));
    case UpdateTarget::linux:
        return firstEndingWith(QStringLiteral("-linux-x64.tar.gz"));
    case UpdateTarget::macos:
        return firstEndingWith(QStringLiteral("-macos.zip"));
    case UpdateTarget::android: {
        QList<UpdateAsset> apks;
        for (const UpdateAsset& a : assets) {
            if (endsWithLower(a.name, QStringLiteral(".apk")))
                apks.append(a);
        }
        // The ABIs form the outer loop, so their order decides and not that of the assets: with
        // {"arm64-v8a", "armeabi-v7a"} the arm64 file wins even when it is listed last.
        for (const QString& abi : abis) {
            for (const UpdateAsset& a : apks) {
                // Matching the whole ending keeps similar ABIs apart: "-x86.apk" does not fit
                // "app-x86_64.apk".
                if (endsWithLower(a.name, u'-' + abi.toLower() + QStringLiteral(".apk")))
                    return a;
            }
        }
        for (const UpdateAsset& a : apks) {
            if (a.name.toLower().contains(QStringLiteral("universal")))
                return a;
        }
        // A single APK leaves nothing to choose. With several and no match above, none is returned
        // rather than one that may not run on the device.
        if (apks.size() == 1)
            return apks.first();
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Leftovers matching "velmora-update-*" are removed as far as possible and failures there are
// ignored, but the "update" folder itself must be emptied, or the attempt ends with an Error. Any
// path returned by an earlier call is emptied too, so two attempts cannot run side by side.
QString makeUpdateFolder()
{
    QDir temp(AppPaths::tempDir());
    // What an earlier attempt left goes, including the per-attempt folders earlier versions made.
    for (const QString& old : temp.entryList({QStringLiteral("velmora-update-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(temp.filePath(old)).removeRecursively();
    const QString path = temp.filePath(QStringLiteral("update"));
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        throw Error(QStringLiteral("Could not empty the folder for the update: ") + path);
    if (!temp.mkpath(QStringLiteral("update")))
        throw Error(QStringLiteral("Could not make a folder for the update: ") + path);
    // mkpath creates the folder with the process's default rights, so they are narrowed to the
    // owner before anything is written into it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void discardUpdateFolder(const QString& folder)
{
    // An empty path means the current directory to QDir, so without this test its contents would
    // be deleted.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

// The hash reads from the device itself, so the file is never held in memory whole. Callers
// compare the result with a digest of 64 digits, which makes the empty answer for an unreadable
// file count as a mismatch.
QString sha256OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// The parameters are taken by value because the coroutine is suspended while the caller goes on,
// and references could dangle. The cancel token is the exception: it is a raw pointer, watched
// through a QPointer. Everything up to the try block fails before a partial file exists; later
// failures share the cleanup at the end.
QCoro::Task<QString> downloadUpdate(UpdateAsset asset, UpdateCancel* cancel, QString folder,
                                    std::function<void(qint64, qint64)> progress, DownloadOptions options)
{
    if (!asset.sha256 || !isSha256Hex(*asset.sha256))
        throw Error(QStringLiteral("This download has no checksum to verify it by, so it was not installed."));
    if (!isPlainFileName(asset.name))
        throw Error(QStringLiteral("This download has a file name that cannot be used safely, so it was not installed."));
    const QUrl url(asset.url);
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("This download is not offered over a secure connection, so it was not installed."));
    // A token that goes away (its dialog closed for good) counts as cancelled.
    QPointer<UpdateCancel> token(cancel);
    // A null QPointer alone could mean "no token given" or "token destroyed". This remembers
    // which, since only the second counts as cancelled.
    const bool hasToken = cancel != nullptr;
    const auto cancelled = [&token, hasToken] { return hasToken && (!token || token->cancelled()); };
    if (cancelled())
        throw UpdateCancelled();

    const std::unique_ptr<HttpClient> client = makeHttpClient();
    client->setHttpsOnly(true);
    if (options.tls)
        client->setSslConfiguration(*options.tls);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Could not make a folder for the update: ") + folder);
    const QString filePath = QDir(folder).filePath(asset.name);
    const QString partPath = filePath + QStringLiteral(".part");
    // QFile::rename does not replace an existing file, so a finished download of the same name has
    // to go before the rename at the end.
    if (QFile::exists(filePath))
        QFile::remove(filePath);

    QFile part(partPath);
    std::exception_ptr failure;
    try {
        // Asking for the bytes as they are keeps Qt from unpacking on its own; an encoding that comes anyway
        // is undone below, where the size cap counts.
        Headers headers{{QStringLiteral("Accept"), QStringLiteral("application/octet-stream")},
                        {QStringLiteral("Accept-Encoding"), QStringLiteral("identity")}};
        auto opening = client->open(url, std::move(headers), options.idleLimit);
        HttpReply reply = co_await opening;
        if (cancelled())
            throw UpdateCancelled();
        if (reply.status() != 200)
            throw Error(QStringLiteral("The download failed (%1).").arg(reply.status()));
        bool lengthKnown = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&lengthKnown);
        // This is only the figure shown as progress. The limit on the data comes from the listed
        // size, whatever the server declares.
        const qint64 total = lengthKnown ? length : asset.size;
        // Never more than the listed size (one byte more shows that there was more).
        const qint64 cap = asset.size > 0 ? asset.size + 1 : HttpClient::kMaxBodyBytes;
        const auto cutShort = [&asset](qint64 received) {
            return Error(QStringLiteral("The download was cut short (%1 of %2 bytes). Try again.")
                             .arg(received)
                             .arg(asset.size));
        };
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(QStringLiteral("Could not write the download: ") + part.errorString());
        part.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // One decoder serves the whole body, because compressed data may be split between pieces
        // at any byte.
        ContentDecoder decoder(reply->rawHeader("Content-Encoding"));
        qint64 received = 0;
        for (;;) {
            // Waiting bytes are drained before isFinished is asked, so data that arrives together
            // with the end of the reply is not lost. It also avoids waiting for a readyRead that
            // has already been emitted.
            if (const qint64 available = reply->bytesAvailable(); available > 0) {
                QByteArray piece;
                const QByteArray raw = reply->read(available);
                // The decoder is given what is left of the cap. With a listed size of 1000 the cap
                // is 1001, so after 900 bytes 101 more may come out.
                const ContentDecoder::Result fed = decoder.feed(raw, piece, cap - received);
                if (fed == ContentDecoder::Result::damaged)
                    throw Error(QStringLiteral("The download arrived damaged. Try again."));
                if (fed == ContentDecoder::Result::tooLarge)
                    throw cutShort(received + std::max<qint64>(raw.size(), piece.size()));
                if (cancelled())
                    throw UpdateCancelled();
                if (part.write(piece) != piece.size())
                    throw Error(QStringLiteral("Could not write the download: ") + part.errorString());
                received += piece.size();
                // Catches the one extra byte the cap lets through: 1001 received against 1000
                // listed ends the download.
                if (asset.size > 0 && received > asset.size)
                    throw cutShort(received);
                if (progress)
                    progress(received, total);
                continue;
            }
            if (reply->isFinished())
                break;
            if (cancelled())
                throw UpdateCancelled();
            // A new wait is made in each round, so the idle limit bounds the silence between two
            // arrivals and not the whole download. A slow transfer that keeps delivering goes on.
            FirstSignal next(options.idleLimit, downloadTimers());
            next.on(reply.get(), &QNetworkReply::readyRead).on(reply.get(), &QNetworkReply::finished);
            if (token) {
                next.on(token.data(), &UpdateCancel::cancelRequested);
                // Without this, a token deleted during the wait would go unnoticed until data came
                // or the limit ran out. Qt clears QPointers before it emits destroyed, so the
                // check after the wait already sees the token gone.
                next.on(token.data(), &QObject::destroyed);
            }
            const int event = co_await next;
            // Asked before the timeout, so that a cancelled download is reported as cancelled
            // whichever event woke it.
            if (cancelled())
                throw UpdateCancelled();
            if (event < 0)
                throw NetworkError::timedOut(options.idleLimit);
        }
        // Reached once all received bytes are written, so a dropped connection can be reported
        // with its byte count when the listed size is known.
        if (reply->error() != QNetworkReply::NoError) {
            if (asset.size > 0 && received < asset.size)
                throw cutShort(received);
            throw Error(reply->errorString());
        }
        // A compressed body may end early while the transfer itself reports no error; only the
        // decoder can tell that its stream is unfinished.
        if (!decoder.complete())
            throw Error(QStringLiteral("The download arrived damaged. Try again."));
        // QFile buffers its writes, so a full disk may show up only here. close returns nothing,
        // which is why the flush is checked first.
        if (!part.flush())
            throw Error(QStringLiteral("Could not write the download: ") + part.errorString());
        part.close();
        if (asset.size > 0 && received != asset.size)
            throw cutShort(received);
        // Runs on a pool thread to keep the calling thread free, and reads the closed file back,
        // so the digest covers what reached the disk and not just what was received.
        QFuture<QString> hashing = QtConcurrent::run(sha256OfFile, partPath);
        const QString digest = co_await hashing;
        if (digest != *asset.sha256)
            throw Error(QStringLiteral("The download did not match its checksum, so it was not installed."));
        // The final name appears only now, so a file without ".part" has passed the checksum.
        if (!QFile::rename(partPath, filePath))
            throw Error(QStringLiteral("Could not write the download: ") + filePath);
        co_return filePath;
    } catch (...) {
        failure = std::current_exception();
    }
    // The file is closed before it is removed because Windows does not delete a file that is still
    // open. Closing one that was never opened does nothing.
    part.close();
    QFile::remove(partPath);
    // The original exception goes on with its type, so a caller can still tell UpdateCancelled
    // from other errors.
    std::rethrow_exception(failure);
}

// A test key wins over the built-in one even when it is empty, which lets a test act as a build
// without a key.
QByteArray releasePublicKey()
{
    if (keyForTests())
        return *keyForTests();
#ifdef VELMORA_RELEASE_PUBLIC_KEY
    return QByteArrayLiteral(VELMORA_RELEASE_PUBLIC_KEY);
#else
    return {};
#endif
}

// Passing std::nullopt brings back the key of the build.
void setReleasePublicKeyForTests(std::optional<QByteArray> pem) { keyForTests() = std::move(pem); }

void verifyReleaseSignature(const UpdateInfo& info, const QByteArray& publicKeyHex)
{
    // A build without a key has nothing to check against, so every release passes at this point.
    if (publicKeyHex.isEmpty())
        return;
    const UpdateRefused refused(QStringLiteral("This release is not signed by the Velmora key, so it was not installed."));
    const QByteArray signature = QByteArray::fromBase64(info.signature);
    // Covers a release with no signature and one whose text decodes to no bytes.
    if (signature.isEmpty())
        throw refused;
    const QByteArray raw = QByteArray::fromHex(publicKeyHex);
    // An Ed25519 public key is 32 raw bytes, written as 64 hexadecimal digits. Any other length
    // gives a null key, and the error then names the build's key instead of blaming the release.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        raw.size() == 32 ? EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                       reinterpret_cast<const uchar*>(raw.constData()), 32)
                         : nullptr,
        &EVP_PKEY_free);
    if (!key)
        throw UpdateRefused(QStringLiteral("This build's release key cannot be read, so no update can be installed."));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes internally, so no digest is named and the whole list is passed in one call.
    // OpenSSL answers 1 for a match, 0 for a mismatch and may answer a negative value for an
    // error; comparing with 1 refuses both of the others.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestVerify(ctx.get(), reinterpret_cast<const uchar*>(signature.constData()), size_t(signature.size()),
                            reinterpret_cast<const uchar*>(info.signedList.constData()),
                            size_t(info.signedList.size()))
               != 1)
        throw refused;
}

// startInstall fills this folder and updateScriptArguments names it to the script; deriving it
// here keeps the two in step. For "/tmp/a/update/app.tar.gz" it is "/tmp/a/update/staged".
QString stagingFolder(const QString& archive)
{
    return QFileInfo(archive).absoluteDir().filePath(QStringLiteral("staged"));
}

// Really writing a file also finds a read-only mount or an access list that permission bits would
// not show. Failing to delete it counts too, since the script has to move entries out of this
// folder.
void checkWritable(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".velmora-write-test")));
    const bool ok = probe.open(QIODevice::WriteOnly | QIODevice::Truncate) && probe.write("x", 1) == 1;
    probe.close();
    const bool removed = probe.remove();
    if (!ok || !removed)
        throw Error(privateFolderError(QDir::toNativeSeparators(folder)));
}

QString linuxUpdateScript() { return QString::fromUtf8(kLinuxScript); }

QString windowsUpdateScript() { return QString::fromUtf8(kWindowsScript); }

QStringList updateScriptArguments(const QString& script, const InstallPlan& plan, UpdateTarget target)
{
    const QString pid = QString::number(plan.processId);
    const QString staged = QDir::toNativeSeparators(stagingFolder(plan.archive));
    if (target == UpdateTarget::windows) {
        // The script was just written into the private update folder; the machine's policy for other
        // scripts is left as it is.
        return {QStringLiteral("-NoProfile"),   QStringLiteral("-NonInteractive"), QStringLiteral("-ExecutionPolicy"),
                QStringLiteral("Bypass"),       QStringLiteral("-WindowStyle"),    QStringLiteral("Hidden"),
                QStringLiteral("-File"),        script,                            QStringLiteral("-Staged"),
                staged,                         QStringLiteral("-InstallDir"),     plan.installDir,
                QStringLiteral("-Executable"),  plan.executable,                   QStringLiteral("-ProcessId"),
                pid,                            QStringLiteral("-ResultFile"),     plan.resultFile};
    }
    // The shell takes the first item as the file to run, so the script sees the staged folder as
    // $1 and the result file as $5.
    return {script, staged, plan.installDir, plan.executable, pid, plan.resultFile};
}

// The fallback folder is used when SystemRoot is not set. Since the path is absolute, the search
// path has no say in which shell starts.
QString updateShell(UpdateTarget target)
{
    if (target == UpdateTarget::windows) {
        const QString root = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
        return root + QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
    }
    return QStringLiteral("/bin/sh");
}

// The steps go from checks to effects: nothing in the installation changes here apart from the
// short-lived probe file, and an Error at any step leaves the running program as it was. It blocks
// while hashing and unpacking, so installUpdate calls it from a worker thread.
QString startInstall(const InstallPlan& plan, UpdateTarget target)
{
    if (target != UpdateTarget::linux && target != UpdateTarget::windows)
        throw Error(QStringLiteral("This version of Velmora cannot install updates by itself."));
    checkWritable(plan.installDir);
    // The file may have changed on disk since it was downloaded, so it is hashed again. The format
    // test matters as well: an unreadable archive hashes to "", which would equal an empty
    // expected digest.
    if (!isSha256Hex(plan.sha256) || sha256OfFile(plan.archive) != plan.sha256)
        throw Error(QStringLiteral("The download did not match its checksum, so it was not installed."));
    // The one reading of the archive: what it checks is what it writes, and the script only moves that.
    const QString staged = stagingFolder(plan.archive);
    // Staging refuses a file that already exists, so leftovers of an earlier try would make a good
    // archive fail.
    discardUpdateFolder(staged);
    if (!QDir().mkpath(staged))
        throw Error(QStringLiteral("Could not make a folder for the update: ") + staged);
    QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    try {
        stageUpdateArchive(plan.archive, target, staged);
    } catch (...) {
        // Staging stops at the first bad entry and leaves what it wrote, so the partial folder is
        // removed before the error goes on.
        discardUpdateFolder(staged);
        throw;
    }

    const QString script = QFileInfo(plan.archive).absoluteDir().filePath(
        target == UpdateTarget::windows ? QStringLiteral("apply-update.ps1") : QStringLiteral("apply-update.sh"));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half script under this name.
    QSaveFile out(script);
    const QByteArray text = (target == UpdateTarget::windows ? windowsUpdateScript() : linuxUpdateScript()).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw Error(QStringLiteral("Could not write the update script: ") + out.errorString());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Removes an older outcome, so that it cannot be read later as the result of this attempt.
    QFile::remove(plan.resultFile);
    QProcess process;
    process.setProgram(updateShell(target));
    process.setArguments(updateScriptArguments(script, plan, target));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The script must outlive this process, because it waits for the process to end before it
    // moves anything; an ordinary child would be tied to the QProcess object.
    if (!process.startDetached())
        throw Error(QStringLiteral("Could not start the update: ") + process.errorString());
    return script;
}

// installUpdate hands this path to the script and takeUpdateResult reads it by default, so both
// sides have to use this function.
QString updateResultFile() { return QDir(AppPaths::supportDir()).filePath(QStringLiteral("update-result")); }

QString takeUpdateResult(const QString& file)
{
    QFile result(file);
    if (!result.open(QIODevice::ReadOnly))
        return {};
    // Reads one line of bounded length; trimming drops the line ending, which is "\n" from the
    // shell script and "\r\n" from PowerShell. The file is then removed, so an outcome is reported
    // once.
    const QString line = QString::fromUtf8(result.readLine(256)).trimmed();
    result.close();
    result.remove();
    return line;
}

QString updateResultMessage(const QString& result)
{
    // An empty result, "ok" and any unknown text give no message. "failed staging", "failed swap"
    // and "failed wait" all lead to the text that the installed version was kept.
    if (!result.startsWith(QStringLiteral("failed")))
        return {};
    const QString detail = result == u"failed checksum"
                               ? QStringLiteral("The download did not match its checksum, so it was not installed.")
                               : QStringLiteral("The installed version was kept.");
    return tr(QStringLiteral("The update did not install.")) + u' ' + detail;
}

QCoro::Task<> installUpdate(QString archive, QString sha256, UpdateTarget target, std::function<void()> beforeQuit)
{
    InstallPlan plan;
    plan.archive = archive;
    plan.sha256 = sha256;
    plan.executable = QCoreApplication::applicationFilePath();
    // The installation folder is taken to be the one that holds the running executable, so the
    // top-level entries of the archive land next to it.
    plan.installDir = QFileInfo(plan.executable).absolutePath();
    plan.processId = QCoreApplication::applicationPid();
    plan.resultFile = updateResultFile();
    // Hashing and reading the archive take a moment: off the UI thread.
    QFuture<QString> starting = QtConcurrent::run([plan, target]() -> QString {
        // A failure leaves the worker as text, and an empty string means that the script is
        // running. It is thrown again as an Error once the coroutine resumes.
        try {
            startInstall(plan, target);
            return {};
        } catch (const std::exception& e) {
            return errorText(e);
        }
    });
    const QString failure = co_await starting;
    if (!failure.isEmpty())
        throw Error(failure);
    // Runs only after the script has started, so a failed install leaves the program running with
    // nothing flushed for a quit.
    if (beforeQuit)
        beforeQuit();
    // The delay lets this coroutine finish and its caller react before the event loop ends. The
    // exit is required: the Linux script waits for it without limit, and the Windows one reports
    // "failed wait" after 60 seconds.
    QTimer::singleShot(400, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

}  // namespace velmora
