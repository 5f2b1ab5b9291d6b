// SPDX-License-Identifier: GPL-2.0-or-later
// catview: shows the document built into it in the terminal.
#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/pad_layout.h"
#include "catview/viewer.h"
#include "platform/run.h"

int main(int argc, char* argv[]) {
    catview::LoadDocument(catview::EmbeddedDocument());
    catview::AdoptIndex(catview::EmbeddedDocumentIndex());
    pc::Run({{"catview",
              "Shows the catalogue built into it; T writes it as a DOS text file into the\n"
              "current folder."},
             catview::RunCatview,
             catview::CatviewPadLayout()},
            argc, argv);
}
