#include "engine/RunSession.h"

#include "statements/Canvas.h"

RunSession::RunSession(Canvas& canvas, Host& host)
    : canvas(canvas), host(host)
{
    modPas.SetDrawColour(0);
}

QString RunSession::Run(const QString& source)
{
    return driver.TCompile(source, canvas, host, modPas);
}

void RunSession::Stop()
{
    canvas.Clear();
    modPas.ResetCanvas(canvas);
}
