#pragma once
// A simulated repeater (`kvrtool simulate`) on a new pseudo-terminal, for the
// length of a test.

#include <QProcess>
#include <QStringList>
#include <string>

class SimulatorProcess {
  public:
    explicit SimulatorProcess(const QStringList& options = {}) {
        process_.start(QStringLiteral(KVRTOOL_PATH),
                       QStringList{QStringLiteral("simulate")} + options);
        if (!process_.waitForStarted(10000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed().toStdString();
    }
    ~SimulatorProcess() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    const std::string& Device() const { return device_; }

    // The repeater dies mid-conversation: its end of the line hangs up.
    void Kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
    std::string device_;
};
