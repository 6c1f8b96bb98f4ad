// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Resources.h"

#include <QtGlobal>

void RegisterResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(thyristor);
        return true;
    }();
    static_cast<void>(registered);
}
