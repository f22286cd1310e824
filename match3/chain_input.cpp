#include "match3/chain_input.h"

int Match3_InputChain() { return 0; }

int Match3_InputGroup() { return 0; }
