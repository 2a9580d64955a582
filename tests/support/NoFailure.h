#pragma once

// Passes when an operation came to no failure; when it did, the test fails
// with its reason.

#include "files/Failure.h"

#include <QTest>

#define QVERIFY_NO_FAILURE(operation)                                   \
    do {                                                                \
        const Failure noFailure_ = (operation);                         \
        QVERIFY2(!noFailure_, qPrintable(noFailure_.Reason()));         \
    } while (false)
