// The five device profiles' screens (src/platform/DeviceProfile.cpp), landscape in CSS
// pixels at the pixel ratio each device's browser reports, with touch.
"use strict";

const DEVICES = [
  { name: "android-phone", width: 960, height: 432, ratio: 2.5, touch: true },
  { name: "android-tablet", width: 1280, height: 800, ratio: 2, touch: true },
  { name: "amazon-tablet", width: 1280, height: 800, ratio: 1.5, touch: true },
  { name: "iphone", width: 844, height: 390, ratio: 3, touch: true },
  { name: "ipad", width: 1180, height: 820, ratio: 2, touch: true },
];

module.exports = { DEVICES };
