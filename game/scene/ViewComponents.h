// The factory views' components that templates may name: the machines' animation callback and the two
// money effects.
#pragma once

void RegisterViewComponents();
