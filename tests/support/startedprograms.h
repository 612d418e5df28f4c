#pragma once
// The programs that the code under test starts without waiting for them, as the
// platform reports them: a test waits for them to end instead of for a fixed time, and
// sees at once that none was started.
#include <QtGlobal>

#include <vector>

class StartedPrograms
{
public:
    StartedPrograms();
    ~StartedPrograms();
    StartedPrograms(const StartedPrograms &) = delete;
    StartedPrograms &operator=(const StartedPrograms &) = delete;

    // Their process ids, in the order they were started.
    const std::vector<qint64> &processIds() const { return m_processIds; }
    // True once every one of them has ended; false when one still runs after the time.
    bool waitForEnd(int milliseconds) const;

private:
    std::vector<qint64> m_processIds;
};
