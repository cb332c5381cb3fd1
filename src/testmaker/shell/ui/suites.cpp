#include "testmaker/shell/ui/suites.h"

Suites TovrelSuites() {
    Suites suites;
    // The Select Questions Suite

    // The Vault

    // The Editing Suite

    // The Reorder Suite

    // The Printing Suite

    return suites;
}
