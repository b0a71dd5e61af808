#pragma once
// A shell script run as a process of its own: in a new session (no terminal, no window), standard
// input from the null device, its output discarded. The script's process and everything it starts
// form one process group, so Kill ends all of them.

#include <QProcess>
#include <QString>

namespace platform {

class ScriptProcess {
public:
    explicit ScriptProcess(QString shell = QStringLiteral("/bin/sh"));
    // Ends the process group when it still runs.
    ~ScriptProcess();
    ScriptProcess(const ScriptProcess&) = delete;
    ScriptProcess& operator=(const ScriptProcess&) = delete;

    // Starts `shell script` and returns without waiting. False when it could not be started.
    bool Start(const QString& script);
    // True once the started process has ended (false before a start).
    bool HasEnded();
    // True when it ended by itself with exit status 0.
    bool Succeeded();
    // Ends the process and everything it started, and waits until it has gone.
    void Kill();

private:
    QString shell_;
    QProcess process_;
    bool started_ = false;
};

}  // namespace platform
