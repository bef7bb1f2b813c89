#pragma once

#include "platform/errors.h"
#include "services/update/update_check.h"

#include <QCoroTask>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

// The kind of installation an update is for. (GNU modes and moc define `linux` as a macro.)
#ifdef linux
#undef linux
#endif
enum class UpdateTarget { android, windows, linux, macos };

// The target of the platform the program runs on; none where this updater does not serve (the program is
// then updated by whatever installed it).
std::optional<UpdateTarget> currentUpdateTarget();

// The release file that fits the target (names compared in lower case), or none.
std::optional<UpdateAsset> pickAsset(const QList<UpdateAsset>& assets, UpdateTarget target,
                                     const QStringList& abis = {});

// A cancel token: once cancelled it stays so. Its signal stops a download at once, also while no byte
// arrives.
class UpdateCancel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool cancelled() const { return m_cancelled; }
    void cancel();

Q_SIGNALS:
    void cancelRequested();

private:
    bool m_cancelled = false;
};

// The failure that ends a cancelled download.
class UpdateCancelled : public Error {
public:
    UpdateCancelled() : Error(QStringLiteral("Cancelled")) {}
};

// A release that a build with a release key finds unsigned or signed by another key.
class UpdateRefused : public Error {
public:
    using Error::Error;
};

struct DownloadOptions {
    // A download that receives nothing for this long fails.
    std::chrono::milliseconds idleLimit{30'000};
    std::optional<QSslConfiguration> tls;  // tests trust their own certificate authority
};

// The one folder for an update, private to the user (0700), inside the program's temporary folder: emptied
// for every attempt, so a download replaces the one before.
QString makeUpdateFolder();
// Removes what a failed or cancelled attempt left in the update folder.
void discardUpdateFolder(const QString& folder);

// Downloads `asset` into `folder` (as "<name>.part", renamed when verified) and answers the file's path. Refused
// before any request when the asset has no SHA-256 digest, a name that is not a plain file name, or an
// address that is not https. Capped at the listed size, fails after `idleLimit` without data, stops at once
// when `cancel` fires; no partial file is left after any failure. `progress` gets (received, expected total).
QCoro::Task<QString> downloadUpdate(UpdateAsset asset, UpdateCancel* cancel, QString folder,
                                    std::function<void(qint64, qint64)> progress, DownloadOptions options = {});

// The SHA-256 of a file as lower-case hexadecimal, read back in pieces; empty when it cannot be read.
QString sha256OfFile(const QString& path);

// The release key of this build (the build option VELMORA_RELEASE_PUBLIC_KEY): an Ed25519 public key as 64
// hexadecimal digits, empty when the build carries none. Tests set their own.
QByteArray releasePublicKey();
void setReleasePublicKeyForTests(std::optional<QByteArray> pem);
// With a release key, the release's asset list must carry a valid signature by it; throws UpdateRefused.
void verifyReleaseSignature(const UpdateInfo& info, const QByteArray& publicKeyHex);

// Reads the archive (a gzip-compressed tar for Linux, a zip otherwise) once and writes its entries into
// `stage`, an empty private folder; throws Error at the first entry that cannot be installed safely: a name
// that is absolute or climbs out with "..", a name given twice, a device, a pipe, a link that leaves the
// folder, or more data than the entry declares. What was written stays for the caller to discard.
void stageUpdateArchive(const QString& archive, UpdateTarget target, const QString& stage);
// The folder next to the downloaded archive that its entries are written into.
QString stagingFolder(const QString& archive);

// Throws Error when the folder cannot be written (a file is made and deleted there to find out).
void checkWritable(const QString& folder);

// What the install needs: the archive and its digest are checked and unpacked by the program, the script
// gets the staged folder and the rest as arguments, never pasted into its text.
struct InstallPlan {
    QString archive;
    QString sha256;
    QString installDir;
    QString executable;
    qint64 processId = 0;
    QString resultFile;
};

// The script texts (constant: every path comes in as an argument) and their arguments.
QString linuxUpdateScript();
QString windowsUpdateScript();
QStringList updateScriptArguments(const QString& script, const InstallPlan& plan, UpdateTarget target);
// The shell that runs the script, by absolute path.
QString updateShell(UpdateTarget target);

// Checks the archive and stages its entries, writes the script next to it and starts it detached; answers the
// script's path. The caller then ends the program so that the script can move the staged files in.
QString startInstall(const InstallPlan& plan, UpdateTarget target);

// The result file the install script writes and the next start reads.
QString updateResultFile();
// The result of the last update, read once and removed: empty when there was none, "ok", or "failed <step>".
QString takeUpdateResult(const QString& file = updateResultFile());

// What the user is told at start about a result that takeUpdateResult read: empty for none and for "ok".
QString updateResultMessage(const QString& result);

// Installs the verified download for this program and ends it 400 ms later with exit code 0, after
// `beforeQuit` (the preferences are flushed there).
QCoro::Task<> installUpdate(QString archive, QString sha256, UpdateTarget target, std::function<void()> beforeQuit);

}  // namespace velmora
