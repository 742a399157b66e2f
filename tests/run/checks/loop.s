# Loops for ever.
	.text
	.globl	_main
_main:
1:	jmp	1b
