// Resolving a committed selection.
#pragma once

int Match3_ResolveSelection();
