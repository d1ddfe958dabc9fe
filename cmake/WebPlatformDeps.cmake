# What the browser's platform (src/platform/web) includes: the same list in the web build,
# which builds it, and in the desktop build, whose include_graph test checks it.
set(FP_WEB_PLATFORM_DEPS fp_web_render fp_web_canvas fp_platform fp_host fp_platform_api fp_runtime nlohmann_json::nlohmann_json)
# What the page's drawing primitives (src/platform/web/canvas) include.
set(FP_WEB_CANVAS_DEPS fp_render_api fp_runtime)
# What the canvas renderer (src/platform/web/render) includes besides the renderer's rules
# (src/render: fp_render_rules in the web build, fp_render's folder in the desktop's graph,
# as for the platform, which reads the symbols).
set(FP_WEB_RENDER_DEPS fp_web_canvas fp_render_api fp_runtime)
