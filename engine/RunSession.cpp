#include "engine/RunSession.h"

#include "statements/Canvas.h"

RunSession::RunSession(Canvas& canvas, Host& host)
    : canvas(canvas), host(host)
{
    modPas.SetDrawColour(0);
}

void RunSession::Run(const QString& source)
{
    driver.TCompile(source, canvas, host, modPas);
}

void RunSession::Stop()
{
    canvas.Clear();
    modPas.ResetCanvas(canvas);
}
