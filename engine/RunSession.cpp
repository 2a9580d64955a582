#include "engine/RunSession.h"

#include "statements/Canvas.h"

// Tells the listener of each step, then asks the stop request.
class RunSession::Watch : public RunWatch {
public:
    explicit Watch(RunSession& session) : session(session) {}

    bool GoOn(const RunStep& step) override
    {
        if (!session.stop.Asked() && session.listener)
            session.listener(step);
        if (session.stop.Asked()) {
            session.stopped = true;
            return false;
        }
        session.last = step;
        session.last.text = {};   // the source's, and only while it is told
        return true;
    }

private:
    RunSession& session;
};

RunSession::RunSession(Canvas& canvas, Host& host)
    : canvas(canvas), host(host)
{
    modPas.SetDrawColour(0);
}

QString RunSession::Run(const QString& source)
{
    stopped = false;
    last = RunStep{};
    Watch watch(*this);
    return driver.TCompile(source, canvas, host, modPas, &watch);
}

void RunSession::Stop()
{
    canvas.Clear();
    modPas.ResetCanvas(canvas);
}
