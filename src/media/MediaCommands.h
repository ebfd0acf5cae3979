// The commands of the media dialogs: the image, the image map, the applet, the marquee, the
// background sound and the embedded object.
#pragma once

void InstallMediaCommands();
