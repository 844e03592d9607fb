#pragma once
// The shop screen lives with the shop; the UI shell's callers keep this include.
#include "items/Shop/ShopPanel.h"
