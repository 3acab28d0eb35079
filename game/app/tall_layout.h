// Layout conventions every screen and treatment scene repeats at creation.
#pragma once

namespace eng {
class Node;
}

// With iPhone5 set: both offsets become 120 and the layer shrinks to 0.8 about its centre, along x
// when the visible area is wider than high, else along y. Without it: offsets 0, scale untouched.
void SetupTallLayout(eng::Node* layer);
