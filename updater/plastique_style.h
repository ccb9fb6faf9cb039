#pragma once

// Gives the application the Plastique style (from Debian's plastique style
// plugin); Fusion where the plugin is missing.
void applyPlastiqueStyle();
