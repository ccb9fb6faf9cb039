#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so
// that the program can clean up before it ends. The handler itself only
// writes the signal's number into a socket pair (all it may safely do); a
// socket notifier reads it on the GUI thread and emits received().
//
// One object per process; while it lives the three signals no longer end the
// process by themselves.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (false when the socket pair or a
    // handler could not be set up: the signals then act as usual).
    bool isActive() const;

    // Ends the process by `signalNumber` with its default action, as if no
    // handler had been there, so that whoever waits for the process learns
    // how it ended.
    [[noreturn]] static void endBy(int signalNumber);

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};
