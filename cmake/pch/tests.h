// Precompiled once for all test programs (they share their compile flags).
#pragma once
#include "screens.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
