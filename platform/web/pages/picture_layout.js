// SPDX-License-Identifier: GPL-2.0-or-later
// Where the page puts the PC's picture, in device pixels: with square pixels
// the largest whole multiple that fits; in the 4:3 mode the largest picture
// of a 4:3 monitor's shape, drawn at the next whole multiple up and smoothed
// down to its size, so that only the device pixels on an edge between two
// of the PC's pixels mix their colours and the picture stays sharp.
'use strict';

// A VGA text screen of 720 x 400 filled a 4:3 monitor: each pixel is this
// much taller than wide.
const kPixelHeightPerWidth = (720 * 3 / 4) / 400;

// frame: the renderer's frame {width, height}; box: the free device pixels
// {width, height}; aspect: 'square' or '4:3'. Returns the whole multiple to
// draw the frame at first and the device pixels it is shown at (the same,
// unless it is smoothed down to them). A smoothed size is a multiple of
// `grain` device pixels.
function pictureLayout(frame, box, aspect, grain = 1) {
  const heightPerWidth = frame.height / frame.width * (aspect === '4:3' ? kPixelHeightPerWidth : 1);
  let width = Math.min(box.width, Math.floor(box.height / heightPerWidth));
  if (aspect !== '4:3' && width >= frame.width) {
    const scale = Math.floor(Math.min(box.width / frame.width, box.height / frame.height));
    return {bitmap: {width: frame.width * scale, height: frame.height * scale},
            shown: {width: frame.width * scale, height: frame.height * scale}};
  }
  // Smaller than one to one (a phone): the whole width, smoothed.
  width = Math.max(grain, width - width % grain);
  const height = Math.max(grain, Math.round(width * heightPerWidth / grain) * grain);
  const across = Math.max(1, Math.ceil(width / frame.width));
  const down = Math.max(1, Math.ceil(height / frame.height));
  return {bitmap: {width: frame.width * across, height: frame.height * down}, shown: {width, height}};
}
