# The HTML editor: its widget, and its document with Quill 1.3.7 inside the program's resources,
# so the editor runs offline and its page loads no script from anywhere else.
target_sources(web PRIVATE
    editor/html_editor_bridge.cpp editor/html_editor_bridge.h
    editor/html_editor_widget.cpp editor/html_editor_widget.h)
qt_add_resources(web "html_editor_document"
    PREFIX "/web/editor"
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/editor
    FILES
        ${CMAKE_CURRENT_SOURCE_DIR}/editor/editor.html
        ${CMAKE_CURRENT_SOURCE_DIR}/editor/editor.css
        ${CMAKE_CURRENT_SOURCE_DIR}/editor/editor.js)
set(stravon_quill_dir ${CMAKE_SOURCE_DIR}/assets/third_party/quill-1.3.7)
qt_add_resources(web "html_editor_quill"
    PREFIX "/web/editor/quill"
    BASE ${stravon_quill_dir}
    FILES
        ${stravon_quill_dir}/quill.min.js
        ${stravon_quill_dir}/quill.snow.css
        ${stravon_quill_dir}/LICENSE)
