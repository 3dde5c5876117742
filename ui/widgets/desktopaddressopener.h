// SPDX-License-Identifier: MIT
#pragma once

#include "support/sendmail.h"

// The desktop's own opener: the address goes to QDesktopServices as a tolerant URL,
// which percent-encodes blanks and line breaks the way a mail client on the desktop
// expects. The text handed in stays unencoded.
AddressOpener desktopAddressOpener();
