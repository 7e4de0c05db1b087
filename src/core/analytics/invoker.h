#pragma once

#include "interfaces.h"

#include <QList>

// Starts each of its commands on a new worker thread that ends and frees itself; nothing waits for it.
class TGoogleAnalyticsInvoker : public IInvoker
{
public:
    IInvoker &Add(const ICommandPtr &Value) override;
    // Starts one thread per command, in list order; the list is kept.
    IInvoker &Execute() override;

    // Worker threads of every invoker that have not finished yet.
    static int runningCount();
    // Waits until no worker thread runs, at most timeoutMs; true when none runs.
    static bool waitForRunning(int timeoutMs);

private:
    QList<ICommandPtr> m_commands;
};
