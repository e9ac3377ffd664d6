// The page script of the rich-text editor. It talks to the program only through the web channel
// object "editorBridge": onEditorReady() once the editor can take content, onContentChange(html)
// after every change the user makes, and the signal contentPushed(html), by which the program
// replaces the editor's content. The editor stays read-only until the first content has arrived,
// so nothing typed before it can overwrite the stored text.
'use strict';

(function () {
  let quill = null;
  let bridge = null;

  function sendMessage(type, data) {
    try {
      if (!bridge || typeof bridge[type] !== 'function')
        return;
      if (data === undefined)
        bridge[type]();
      else
        bridge[type](data);
    } catch (e) {
      console.error('sendMessage ' + type + ': ' + e);
    }
  }

  // Markup from the program is parsed in an inert document first, where nothing loads or runs;
  // what could run once it is in the live page (scripts, frames, plug-ins, event handlers,
  // script addresses) is taken out before the editor reads the rest. The page's policy blocks
  // all of it as well: this keeps even the attempt out.
  const removedElements =
      'script, iframe, frame, frameset, object, embed, applet, link, meta, style, base, ' +
      'template, noscript';
  const addressAttributes = ['href', 'src', 'xlink:href', 'action', 'formaction', 'data'];

  function isScriptAddress(value) {
    const plain = value.replace(/[\u0000-\u0020\u007f]/g, '').toLowerCase();
    return plain.startsWith('javascript:') || plain.startsWith('vbscript:');
  }

  function inertBody(html) {
    // Quill's own reading of markup drops the indentation between tags the same way.
    const doc = new DOMParser().parseFromString(html.replace(/>\r?\n +</g, '><'), 'text/html');
    doc.querySelectorAll(removedElements).forEach(element => element.remove());
    doc.querySelectorAll('*').forEach(element => {
      for (const attribute of Array.from(element.attributes)) {
        const name = attribute.name.toLowerCase();
        const scriptAddress = addressAttributes.includes(name) && isScriptAddress(attribute.value);
        // A style that fetches (a background picture) would reach the network while the
        // markup is read; Quill keeps no such style anyway.
        const fetchingStyle = name === 'style' && /url\s*\(|image-set|expression/i.test(attribute.value);
        if (name.startsWith('on') || name === 'srcset' || scriptAddress || fetchingStyle)
          element.removeAttribute(attribute.name);
      }
    });
    return doc.body;
  }

  function toDelta(html) {
    const body = inertBody(html);
    const container = quill.clipboard.container;
    container.textContent = '';
    while (body.firstChild)
      container.appendChild(body.firstChild);
    return quill.clipboard.convert();
  }

  // A text that is not blank replaces the editor's content; a blank one clears it. Changes
  // made here are the program's, not the user's: they are not reported back.
  function setEditorContent(html) {
    try {
      if (typeof html !== 'string' || html.trim() === '')
        quill.setContents([], 'api');
      else
        quill.setContents(toDelta(html), 'api');
      return true;
    } catch (e) {
      console.error('setEditorContent: ' + e);
      return false;
    }
  }

  function getEditorContent() {
    try {
      const html = quill.root.innerHTML;
      return html === '<p><br></p>' || html === '<p></p>' ? '' : html;
    } catch (e) {
      return '';
    }
  }

  function getPlainText() {
    try {
      return quill.getText();
    } catch (e) {
      return '';
    }
  }

  function applyTexts(texts) {
    document.querySelectorAll('#toolbar [data-text]').forEach(element => {
      const text = texts[element.dataset.text];
      if (typeof text !== 'string')
        return;
      if (element.tagName === 'OPTION')
        element.textContent = text;
      else
        element.title = text;
    });
    const style = document.documentElement.style;
    for (const [key, name] of [['visit', '--text-visit'], ['edit', '--text-edit'],
                               ['remove', '--text-remove'], ['save', '--text-save'],
                               ['enterLink', '--text-enter-link']]) {
      if (typeof texts[key] === 'string')
        style.setProperty(name, JSON.stringify(texts[key]));
    }
  }

  // Quill puts its own picker before each select of the toolbar; the picker gets the select's
  // tooltip.
  function titlePickers() {
    document.querySelectorAll('#toolbar select[title]').forEach(select => {
      const picker = select.previousElementSibling;
      if (picker && picker.classList.contains('ql-picker'))
        picker.title = select.title;
    });
  }

  function start(channel) {
    bridge = channel.objects.editorBridge;
    const texts = bridge.texts || {};
    if (bridge.rightToLeft)
      document.documentElement.dir = 'rtl';
    applyTexts(texts);
    quill = new Quill('#editor', {
      theme: 'snow',
      modules: {toolbar: '#toolbar'},
      placeholder: typeof texts.placeholder === 'string' ? texts.placeholder : '',
      readOnly: true,
    });
    titlePickers();
    let editable = false;
    quill.on('text-change', (delta, oldDelta, source) => {
      if (source === 'user')
        sendMessage('onContentChange', quill.root.innerHTML);
    });
    bridge.contentPushed.connect(html => {
      setEditorContent(html);
      // Undo goes back no further than the content the program gave.
      quill.history.clear();
      if (!editable) {
        editable = true;
        quill.enable(true);
      }
    });
    window.setEditorContent = setEditorContent;
    window.getEditorContent = getEditorContent;
    window.getPlainText = getPlainText;
    sendMessage('onEditorReady');
  }

  try {
    new QWebChannel(qt.webChannelTransport, start);
  } catch (e) {
    console.error('QWebChannel: ' + e);
  }
})();
