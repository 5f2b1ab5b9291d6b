// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The contents list: the document's contents entries over the page, one of
// them selected; Enter jumps to it.
namespace catview {

// With no contents entries only the page is drawn again.
void ShowContents();

}  // namespace catview
