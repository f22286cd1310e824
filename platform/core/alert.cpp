// Message boxes, shown by the back end with the application title.
#include "platform/alert.h"

#include "platform/core/backend.h"
#include "platform/runtime.h"

void showAlert(const Text& text) {
    gBackend->showAlert(applicationTitle(), text);
}
