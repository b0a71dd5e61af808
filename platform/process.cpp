#include "platform/process.h"

#include <sys/types.h>
#include <unistd.h>
#include <csignal>

namespace platform {

ScriptProcess::ScriptProcess(QString shell) : shell_(std::move(shell)) {}

ScriptProcess::~ScriptProcess() {
    if (started_ && !HasEnded()) Kill();
}

bool ScriptProcess::Start(const QString& script) {
    process_.setProgram(shell_);
    process_.setArguments({script});
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // A session of its own: no controlling terminal, and a process group to end as a whole.
    process_.setChildProcessModifier([] { ::setsid(); });
    process_.start();
    started_ = process_.waitForStarted(5000);
    return started_;
}

bool ScriptProcess::HasEnded() {
    if (!started_) return false;
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(0);
}

bool ScriptProcess::Succeeded() {
    return HasEnded() && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void ScriptProcess::Kill() {
    if (!started_ || HasEnded()) return;
    const qint64 pid = process_.processId();
    // The group id is the pid of the session leader we started; only our own processes share it.
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace platform
