// Chain input (game type 1) and group input (game type 2).
#pragma once

// Drag over neighbouring items of one colour; jokers and bombs fit any chain,
// moving back over the chain cuts it, releasing the button commits it.
int Match3_InputChain();
// A click selects the clicked item with the same-kind items connected to it
// and commits them at once.
int Match3_InputGroup();
