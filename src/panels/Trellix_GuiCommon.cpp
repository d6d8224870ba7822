#include "panels/Trellix_GuiCommon.h"

Trellix_GuiCommon::Trellix_GuiCommon() = default;

Trellix_GuiCommon::~Trellix_GuiCommon()
{
    // Nothing may call back into a half-destroyed panel.
    stopTimer();
    cancelPendingUpdate();
}
