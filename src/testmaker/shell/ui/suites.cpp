#include "testmaker/shell/ui/suites.h"

#include "testmaker/editor/ui/editor_suite.h"
#include "testmaker/vault/ui/vault_suite.h"

Suites TovrelSuites() {
    Suites suites;
    // The Select Questions Suite

    // The Vault
    AddVaultSuites(suites);

    // The Editing Suite
    AddEditorSuites(suites);

    // The Reorder Suite

    // The Printing Suite

    return suites;
}
