#pragma once

#include "checker/ProgramChecker.h"

#include <QList>
#include <QString>

// The source with line number (as the driver counts lines) replaced by
// with; the source as it is when there is no such line.
QString WithLine(const QString& source, int number, const QString& with);

// Whether the finding's fix may be offered: the program with it checks
// without that finding and with nothing on that line that was not there
// before. The other lines' findings are each line's own, so a fix can
// only bring to light those that a stop on its line hid. lineFindings are
// the findings of the finding's line in source, the finding among them.
bool FixHolds(const QString& source, const Finding& finding, const QList<Finding>& lineFindings,
              const CheckStart& start = {});
// The same, the line's findings found by a check of source.
bool FixHolds(const QString& source, const Finding& finding, const CheckStart& start = {});
