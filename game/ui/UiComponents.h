// The interface component types that templates may name: the window shell's and every window class.
#pragma once

void RegisterUiComponents();
