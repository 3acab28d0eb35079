#include "game/app/tall_layout.h"

#include "engine/director.h"
#include "engine/node.h"
#include "game/app/globals.h"

void SetupTallLayout(eng::Node* layer) {
  if (!iPhone5) {
    ToolPosI5 = 0;
    BtnPosI5 = 0;
    return;
  }
  ToolPosI5 = 120;
  BtnPosI5 = 120;
  if (!layer) return;
  // Layers pivot on their anchor, which is their centre, so this scales about the centre.
  eng::Size visible = eng::director().visibleSize();
  if (visible.width > visible.height)
    layer->setScaleX(0.8f);
  else
    layer->setScaleY(0.8f);
}
