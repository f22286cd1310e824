// Chain input (game type 1) and group input (game type 2).
#pragma once

int Match3_InputChain();
int Match3_InputGroup();
