/*
 * Turns blocked termination signals into Qt events. Blocking keeps them pending, a signalfd makes
 * them readable, and a socket notifier calls onReadable(), which emits received() for each before
 * quitting the application.
 */
#include "platform/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace velmora {

namespace {

sigset_t quitSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// A program started from here (an update's script) gets the signals back as usual.
void unblockInChild()
{
    const sigset_t set = quitSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void QuitSignals::block()
{
    // The static initializer runs once per process, so repeated calls do not register the fork
    // handler again.
    static const bool done = [] {
        const sigset_t set = quitSet();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        pthread_atfork(nullptr, nullptr, &unblockInChild);
        return true;
    }();
    (void)done;
}

QuitSignals::QuitSignals(QObject* parent) : QObject(parent)
{
    block();
    const sigset_t set = quitSet();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onReadable);
}

QuitSignals::~QuitSignals()
{
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void QuitSignals::onReadable()
{
    signalfd_siginfo info{};
    bool any = false;
    // Drains every queued signal; the non-blocking descriptor ends the loop when empty, and
    // several signals lead to one quit().
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info)) {
        any = true;
        Q_EMIT received(int(info.ssi_signo));
    }
    if (any)
        QCoreApplication::quit();
}

}  // namespace velmora
