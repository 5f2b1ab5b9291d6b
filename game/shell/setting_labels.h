#pragma once
// Main-menu entries 5, 6 and 7 show the current settings.

// Rebuilds the three labels from GameSettings.
void BuildSettingLabels();
