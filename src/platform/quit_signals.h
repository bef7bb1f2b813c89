#pragma once

#include <QObject>

class QSocketNotifier;

namespace velmora {

// The program ends cleanly on TERM, INT and HUP (a desktop session's logout sends them), whatever a library
// loaded later (the video library, its decoders, a driver) installs for them: the signals are blocked in
// every thread and read on the application's thread from a descriptor, so no handler of anyone's ever runs
// for them. `block` comes first in main, before any thread exists: threads inherit the blocked set.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Blocks the signals in the calling thread and, from then on, in every thread it starts.
    static void block();

    // After the application object exists: each of the signals asks the application to quit.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    // Emitted before the application is asked to quit; `signal` is the signal's number.
    void received(int signal);

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace velmora
