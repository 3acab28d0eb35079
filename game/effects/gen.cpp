#include "game/app/globals.h"
#include "game/effects/generator_class2.h"

// Lives from static initialisation to process exit; never added to a scene.
GeneratorClass2 Gen;
