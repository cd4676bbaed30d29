// Strips and columns as high as their rows: a one-column grid's panel takes the height of its shown cells
// with their spacing, keeping its width.
#pragma once

namespace eng::ui {
class GridLayout;
class UiTransform;
} // namespace eng::ui

// Height = (cell height + vertical spacing) x rows; nothing without the rectangle or the grid.
void FitGridRows(eng::ui::UiTransform* rect, const eng::ui::GridLayout* grid, int rows);
