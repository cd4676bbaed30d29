/*
 * Sets a panel's height by row count: three rows of 90 with 10 spacing give 300.
 */
#include "game/ui/GridRows.h"

#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

void FitGridRows(eng::ui::UiTransform* rect, const eng::ui::GridLayout* grid, int rows) {
  if (rect && grid) rect->setHeight((grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows));
}
