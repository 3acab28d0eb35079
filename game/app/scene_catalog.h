// Registers every scene class with the flow table. Each screen and treatment scene adds its
// createScene to scene_catalog.cpp when it is written.
#pragma once

void RegisterGameScenes();
