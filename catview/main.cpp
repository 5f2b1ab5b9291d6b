// catview: shows the document built into it in the terminal.
#include "catview/document.h"
#include "catview/embedded_document.h"
#include "catview/viewer.h"
#include "platform/run.h"

int main() {
    catview::LoadDocument(catview::EmbeddedDocument());
    catview::AdoptIndex(catview::EmbeddedDocumentIndex());
    pc::Run(catview::RunCatview);
}
