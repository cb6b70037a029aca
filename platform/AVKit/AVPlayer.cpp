#include "AVPlayer.h"
