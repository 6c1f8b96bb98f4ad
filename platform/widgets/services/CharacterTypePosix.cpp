// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CharacterType.h"

#include <clocale>
#include <initializer_list>
#include <langinfo.h>
#include <strings.h>

// The window system's text conversions (window titles for X11's legacy
// title property, input) follow the C library's character type. Qt's own
// texts are UTF-8 whatever the locale; in a locale of another encoding,
// such as the bare C locale of a minimal system, the titles would be
// passed on as UTF-8 bytes marked as Latin-1.
void UseUtf8CharacterType()
{
    const char* encoding = nl_langinfo(CODESET);
    if (encoding != nullptr && (strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "utf8") == 0))
        return;
    for (const char* locale : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, locale) != nullptr)
            return;
    }
}
